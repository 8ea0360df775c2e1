# Common settings of every target of the project.
function(zel_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    # Source paths in assertion reports read from the project folder.
    -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
  if(ZEL_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZEL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(ZEL_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# zel_add_module(<name> [FOLDER <folder>] [PARTS <folder>...]
#                [SOURCES_MATCHING <regex>] [SOURCES_NOT_MATCHING <regex>]
#                [DEPENDS <targets>...])
# A shared library from <folder>/src/**.cpp with its public headers in
# <folder>/include, exported under the package namespace; <folder> is the
# current source folder unless given. A module built of several capability
# folders names them as PARTS instead: each part's src/ gives sources and
# private headers, each part's include/ public headers, and every public
# header is installed flat in one folder all the same. The regexes pick the
# sources of a part that another target builds (matched on the file name).
# A module with a resources/ folder hands it to the host, whose default
# resource search path lists them, and to the test programs' environment.
function(zel_add_module name)
  cmake_parse_arguments(ARG "" "FOLDER;SOURCES_MATCHING;SOURCES_NOT_MATCHING" "PARTS;DEPENDS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT ARG_PARTS)
    set(ARG_PARTS ${ARG_FOLDER})
  endif()
  set(sources)
  set(public_includes)
  set(private_includes)
  foreach(part ${ARG_PARTS})
    file(GLOB_RECURSE part_sources CONFIGURE_DEPENDS ${part}/src/*.cpp)
    foreach(source ${part_sources})
      get_filename_component(file_name ${source} NAME)
      if(ARG_SOURCES_MATCHING AND NOT file_name MATCHES "${ARG_SOURCES_MATCHING}")
        continue()
      endif()
      if(ARG_SOURCES_NOT_MATCHING AND file_name MATCHES "${ARG_SOURCES_NOT_MATCHING}")
        continue()
      endif()
      list(APPEND sources ${source})
    endforeach()
    # A src/ split into folders of its own (balloon/, flag/): each on the
    # private path, so that private headers keep their flat names.
    file(GLOB_RECURSE part_private_headers CONFIGURE_DEPENDS ${part}/src/*.h)
    list(APPEND private_includes ${part}/src)
    foreach(header ${part_private_headers})
      get_filename_component(header_folder ${header} DIRECTORY)
      list(APPEND private_includes ${header_folder})
    endforeach()
    if(EXISTS ${part}/include)
      list(APPEND public_includes $<BUILD_INTERFACE:${part}/include>)
      install(DIRECTORY ${part}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZelAssemblyUIBase)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES private_includes)
  add_library(${name} SHARED ${sources})
  add_library(ZelAssemblyUIBase::${name} ALIAS ${name})
  target_include_directories(${name}
    PUBLIC ${public_includes}
           $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZelAssemblyUIBase>
    PRIVATE ${private_includes})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  target_compile_definitions(${name} PRIVATE ZEL_BUILDING_${name})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${name})
  zel_target_settings(${name})
  # Calls between a module's own functions bind inside the module: nothing
  # replaces them from outside, so the compiler may inline them and call them
  # directly rather than through the procedure table.
  target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  install(TARGETS ${name} EXPORT ZelAssemblyUIBaseTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(EXISTS ${ARG_FOLDER}/resources)
    install(DIRECTORY ${ARG_FOLDER}/resources/
      DESTINATION ${CMAKE_INSTALL_DATADIR}/ZelAssemblyUIBase/resources)
    set_property(TARGET ZelHost APPEND PROPERTY ZEL_RESOURCE_FOLDERS ${ARG_FOLDER}/resources)
  endif()
endfunction()

# zel_loads_library(<target>)
# The program opens the library's modules at run time (ZelHostLoadLibrary),
# which linking alone does not build: building the program builds them too.
function(zel_loads_library target)
  add_dependencies(${target} ZelAssemblyUIBase ZelAssembly3DComponents ZelAssemblyLevelSelector)
endfunction()

# zel_add_program_arguments_test(<target>)
# The program answers --help with its usage and refuses an unknown argument.
function(zel_add_program_arguments_test target)
  if(ZEL_BUILD_TESTS)
    add_test(NAME ${target}.Arguments COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}>
      -P ${PROJECT_SOURCE_DIR}/cmake/ZelProgramArgumentsTest.cmake)
  endif()
endfunction()

# zel_add_tests(<name> [LOADS_LIBRARY] [DEPENDS <targets>...])
# One test program per module from <folder>/tests/*.cpp; each test case is a
# CTest test of its own (Suite.Case), run in a process of its own.
function(zel_add_tests name)
  if(NOT ZEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "LOADS_LIBRARY" "" "DEPENDS;PRIVATE_INCLUDES" ${ARGN})
  # Tests may lie in folders by capability under tests/ (resources/ aside).
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(GLOB_RECURSE test_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  set(test_includes ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  foreach(header ${test_headers})
    get_filename_component(header_folder ${header} DIRECTORY)
    list(APPEND test_includes ${header_folder})
  endforeach()
  # The module's private headers, wherever under src/ they lie.
  file(GLOB_RECURSE private_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h)
  set(private_includes ${CMAKE_CURRENT_SOURCE_DIR}/src)
  foreach(header ${private_headers})
    get_filename_component(header_folder ${header} DIRECTORY)
    list(APPEND private_includes ${header_folder})
  endforeach()
  list(REMOVE_DUPLICATES test_includes)
  list(REMOVE_DUPLICATES private_includes)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${private_includes} ${ARG_PRIVATE_INCLUDES} ${test_includes})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ZelHostTesting)
  target_compile_definitions(${name} PRIVATE
    ZEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  zel_target_settings(${name})
  if(ARG_LOADS_LIBRARY)
    zel_loads_library(${name})
  endif()
  zel_add_program_arguments_test(${name})
  # Listed when the tests run, not when the program is built, so that a build
  # never runs a test program.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ZEL_RESOURCE_PATH=$<JOIN:$<TARGET_PROPERTY:ZelHost,ZEL_RESOURCE_FOLDERS>,:>")
endfunction()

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

# zel_add_module(<name> [FOLDER <folder>] [DEPENDS <targets>...])
# A shared library from <folder>/src/*.cpp with its public headers in
# <folder>/include, exported under the package namespace; <folder> is the
# current source folder unless given. A module with a resources/ folder hands
# it to the host, whose default resource search path lists them, and to the
# test programs' environment.
function(zel_add_module name)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPENDS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDER}/src/*.cpp)
  add_library(${name} SHARED ${sources})
  add_library(ZelAssemblyUIBase::${name} ALIAS ${name})
  target_include_directories(${name}
    PUBLIC $<BUILD_INTERFACE:${ARG_FOLDER}/include>
           $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZelAssemblyUIBase>
    PRIVATE ${ARG_FOLDER}/src)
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
  install(DIRECTORY ${ARG_FOLDER}/include/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZelAssemblyUIBase)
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
  cmake_parse_arguments(ARG "LOADS_LIBRARY" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/tests)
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

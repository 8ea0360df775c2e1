# Installs the build into a fresh prefix, then configures, builds and runs a
# consumer project that finds the package there. Run with -P, given
# BUILD_DIR, SOURCE_DIR, WORK_DIR and CXX.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/package_consumer -B ${WORK_DIR}/build
  -G Ninja -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "the consumer does not configure against the installed package")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "the consumer does not build against the installed package")
endif()
execute_process(COMMAND ${WORK_DIR}/build/package_consumer RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the consumer does not run")
endif()
set(PROGRAM ${WORK_DIR}/build/package_consumer)
include(${SOURCE_DIR}/cmake/ZelProgramArgumentsTest.cmake)

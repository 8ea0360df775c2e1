include(CMakePackageConfigHelpers)
install(EXPORT ZelAssemblyUIBaseTargets
  NAMESPACE ZelAssemblyUIBase::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZelAssemblyUIBase)
configure_package_config_file(cmake/ZelAssemblyUIBaseConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ZelAssemblyUIBaseConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZelAssemblyUIBase)
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/ZelAssemblyUIBaseConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/ZelAssemblyUIBaseConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/ZelAssemblyUIBaseConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZelAssemblyUIBase)

# How the libraries, headers and programs are named, installed and found again: every
# library is Vessa::<Name> for a program that adds this project as a subdirectory and for one
# that finds the installed package, and one call makes a target part of both. A new library
# of the package is:
#
#   add_library(vessa_thing Thing.cpp)
#   vessa_library_headers(vessa_thing Thing.h)
#   vessa_install_library(vessa_thing Thing)      # Vessa::Thing
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The headers keep, under a folder of their own, the paths the project's code includes them
# by, so that a program writes #include "vessa/Vessa.h" as the library itself does.
set(VESSA_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vessa)
set(VESSA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vessa)

# The public headers of `target`, named relative to the current folder.
function(vessa_library_headers target)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${ARGN})
endfunction()

# Makes the library `target` the package's Vessa::<name>: static, or shared with a versioned
# soname when BUILD_SHARED_LIBS is on, installed with its public headers.
function(vessa_install_library target name)
  add_library(Vessa::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  # The headers need C++20, so every program that includes them is built as C++20.
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(VESSA_INSTALL)
    install(TARGETS ${target} EXPORT VessaTargets
      FILE_SET HEADERS DESTINATION ${VESSA_INSTALL_INCLUDEDIR})
  endif()
endfunction()

# Makes the program `target` the package's Vessa::<target>, for build steps that run it.
function(vessa_install_program target)
  add_executable(Vessa::${target} ALIAS ${target})
  if(BUILD_SHARED_LIBS)
    # The installed program finds the package's shared libraries wherever the prefix is.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  endif()
  if(VESSA_INSTALL)
    install(TARGETS ${target} EXPORT VessaTargets)
  endif()
endfunction()

# The CMake package (VessaConfig.cmake, its version file and the exported targets), vessa.pc
# and vessa-qt.pc for pkg-config, and the Debian package's description.
function(vessa_install_package)
  if(NOT VESSA_INSTALL)
    return()
  endif()
  install(EXPORT VessaTargets NAMESPACE Vessa:: DESTINATION ${VESSA_INSTALL_CMAKEDIR})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VessaConfig.cmake.in
    ${PROJECT_BINARY_DIR}/VessaConfig.cmake INSTALL_DESTINATION ${VESSA_INSTALL_CMAKEDIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/VessaConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/VessaConfig.cmake ${PROJECT_BINARY_DIR}/VessaConfigVersion.cmake
    DESTINATION ${VESSA_INSTALL_CMAKEDIR})

  # pkg-config files locate the prefix from where they lie, so the installed tree can move.
  file(RELATIVE_PATH VESSA_PC_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
  # A static library names the libraries it needs in the public list; a shared one carries them.
  # vessa_uiforms reads Designer forms with expat.
  if(BUILD_SHARED_LIBS)
    set(VESSA_PC_REQUIRES "Requires.private")
    set(VESSA_PC_QT_REQUIRES "")
    set(VESSA_PC_QT_REQUIRES_PRIVATE "Requires.private: expat")
  else()
    set(VESSA_PC_REQUIRES "Requires")
    set(VESSA_PC_QT_REQUIRES ", expat")
    set(VESSA_PC_QT_REQUIRES_PRIVATE "")
  endif()
  set(pc_files vessa.pc)
  if(TARGET vessa_platform_qt)
    list(APPEND pc_files vessa-qt.pc)
  endif()
  foreach(pc_file IN LISTS pc_files)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc_file}.in ${PROJECT_BINARY_DIR}/${pc_file} @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${pc_file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endforeach()

  include(${PROJECT_SOURCE_DIR}/cmake/VessaPackaging.cmake)
endfunction()

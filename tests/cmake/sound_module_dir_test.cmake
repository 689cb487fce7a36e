# Installs of several layouts into a staging folder (DESTDIR): the module, put where the install
# rule puts it, is found from the program's folder by the path the program is built with.
# Run as: cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -P sound_module_dir_test.cmake
include(${SOURCE_DIR}/cmake/sound_module_dir.cmake)
# What a configure knows of the target, which GNUInstallDirs asks for.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SIZEOF_VOID_P 8)

set(layouts
    "/usr/local|bin|lib"
    "/usr|bin|lib/x86_64-linux-gnu"
    "/usr|bin|/usr/lib/x86_64-linux-gnu"
    "/opt/k230r|bin|/var/lib/k230r"
    "/opt/k230r|/usr/bin|lib64")
set(failures "")
foreach(layout IN LISTS layouts)
  string(REPLACE "|" ";" parts "${layout}")
  list(GET parts 0 CMAKE_INSTALL_PREFIX)
  list(GET parts 1 CMAKE_INSTALL_BINDIR)
  list(GET parts 2 CMAKE_INSTALL_LIBDIR)
  unset(CMAKE_INSTALL_FULL_BINDIR)
  unset(CMAKE_INSTALL_FULL_LIBDIR)
  include(GNUInstallDirs)
  k230r_sound_module_dirs(relative absolute)

  set(stage "${WORK_DIR}/stage")
  file(REMOVE_RECURSE "${stage}")
  # What `cmake --install` with DESTDIR makes: the program in the binary folder, the module below
  # the library folder (install() puts DESTDIR before the full path).
  file(MAKE_DIRECTORY "${stage}${CMAKE_INSTALL_FULL_BINDIR}")
  file(WRITE "${stage}${CMAKE_INSTALL_FULL_LIBDIR}/k230r-cps/libk230r_sound.so" "module")
  set(found "${stage}${CMAKE_INSTALL_FULL_BINDIR}/${relative}/libk230r_sound.so")
  cmake_path(NORMAL_PATH found)
  if(NOT EXISTS "${found}")
    string(APPEND failures "\n  ${layout}: looked for ${found}")
  endif()
  if(NOT absolute STREQUAL "${CMAKE_INSTALL_FULL_LIBDIR}/k230r-cps" OR NOT IS_ABSOLUTE "${absolute}")
    string(APPEND failures "\n  ${layout}: the installed folder is ${absolute}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the sound module is not found where it is installed:${failures}")
endif()

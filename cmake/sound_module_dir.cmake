# Where the program looks for its sound module: the installation's library folder taken in full,
# so that an absolute CMAKE_INSTALL_LIBDIR (as packagers give it) is found as well as one below the
# prefix. `relative`: from the program's folder, which also holds in a staging folder (DESTDIR);
# `absolute`: the folder itself. Needs GNUInstallDirs.
function(k230r_sound_module_dirs relative absolute)
  set(module_dir "${CMAKE_INSTALL_FULL_LIBDIR}/k230r-cps")
  file(RELATIVE_PATH from_program "${CMAKE_INSTALL_FULL_BINDIR}" "${module_dir}")
  set(${relative} "${from_program}" PARENT_SCOPE)
  set(${absolute} "${module_dir}" PARENT_SCOPE)
endfunction()

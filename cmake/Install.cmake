# `cmake --install`: the program folder (programs and model plug-ins side by
# side, since the program loads its models from its own folder), a link on the
# PATH, and the desktop entry with the file types of the projects.
include(GNUInstallDirs)
set(LIR_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/lir)

install(TARGETS lirconf RUNTIME DESTINATION ${LIR_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${LIR_PROGRAM_DIR}/ DESTINATION ${LIR_INSTALL_PROGRAM_DIR}
        FILES_MATCHING PATTERN "*.zml")

if(WITH_GUI)
  install(TARGETS lir RUNTIME DESTINATION ${LIR_INSTALL_PROGRAM_DIR})
  # The window opens its help file from its own folder.
  install(FILES ${LIR_PROGRAM_DIR}/LIR-3.chm DESTINATION ${LIR_INSTALL_PROGRAM_DIR})
  # The passport export reads its template from the program folder too.
  install(DIRECTORY ${LIR_PROGRAM_DIR}/HtmlHelp.template DESTINATION ${LIR_INSTALL_PROGRAM_DIR})
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ../${LIR_INSTALL_PROGRAM_DIR}/lir
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lir\" SYMBOLIC)")
  install(FILES share/lir.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES share/lir-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME lir.xml)
  # The desktop's caches learn the new types, unless the files are being staged
  # for a package (whose own scripts do this).
  install(CODE "
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
      find_program(LIR_UPDATE_MIME update-mime-database)
      if(LIR_UPDATE_MIME)
        execute_process(COMMAND \${LIR_UPDATE_MIME} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\")
      endif()
      find_program(LIR_UPDATE_DESKTOP update-desktop-database)
      if(LIR_UPDATE_DESKTOP)
        execute_process(COMMAND \${LIR_UPDATE_DESKTOP} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
      endif()
    endif()")
endif()

# The USB programmers need write access to their devices. udev reads local
# rules from /etc/udev/rules.d, a package's (prefix /usr) from
# /usr/lib/udev/rules.d; the choice is made when installing, so that
# `--prefix` decides it. uaccess rules must sort before 73-seat-late.rules,
# hence the number.
set(LIR_UDEV_RULES_DIR "" CACHE STRING
    "Where `cmake --install` puts the udev rule of the USB devices (empty: by the prefix)")
install(CODE "
  set(lir_udev_dir \"${LIR_UDEV_RULES_DIR}\")
  if(lir_udev_dir STREQUAL \"\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(lir_udev_dir /usr/lib/udev/rules.d)
    else()
      set(lir_udev_dir /etc/udev/rules.d)
    endif()
  elseif(NOT IS_ABSOLUTE \"\${lir_udev_dir}\")
    set(lir_udev_dir \"\${CMAKE_INSTALL_PREFIX}/\${lir_udev_dir}\")
  endif()
  file(INSTALL \"${PROJECT_SOURCE_DIR}/share/70-lir-usb.rules\" DESTINATION \"\${lir_udev_dir}\")
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(LIR_UDEVADM udevadm PATHS /usr/bin /bin /sbin /usr/sbin)
    if(LIR_UDEVADM)
      execute_process(COMMAND \${LIR_UDEVADM} control --reload-rules)
      execute_process(COMMAND \${LIR_UDEVADM} trigger --subsystem-match=usb --action=change)
    endif()
  endif()")

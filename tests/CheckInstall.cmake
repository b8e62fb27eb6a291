# Installs the build into a staging folder and checks the layout the program
# relies on: the programs and the model plug-ins in one folder, the link on the
# PATH, the desktop entry and the file types.
set(stage ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected lib/lir/lirconf lib/lir/lir34n.zml lib/lir/lov2.zml lib/udev/rules.d/70-lir-usb.rules)
if(WITH_GUI)
  list(APPEND expected lib/lir/lir lib/lir/LIR-3.chm lib/lir/HtmlHelp.template/Temp.Hhp
       lib/lir/HtmlHelp.template/Files/tpYB.png bin/lir share/applications/lir.desktop share/mime/packages/lir.xml)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${stage}/usr/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(WITH_GUI AND NOT IS_SYMLINK ${stage}/usr/bin/lir)
  message(FATAL_ERROR "bin/lir is not a link into the program folder")
endif()
# The user at the seat gets write access to both kinds of USB device.
file(READ ${stage}/usr/lib/udev/rules.d/70-lir-usb.rules rules)
foreach(ids IN ITEMS "\"1002\", ATTR{idProduct}==\"6666\"" "\"1000\", ATTR{idProduct}==\"6666\"")
  string(FIND "${rules}" "ATTR{idVendor}==${ids}, TAG+=\"uaccess\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the udev rule does not open ${ids} to the user")
  endif()
endforeach()
file(GLOB test_plugins ${stage}/usr/lib/lir/*test*)
if(test_plugins)
  message(FATAL_ERROR "test plug-ins were installed: ${test_plugins}")
endif()
# The transfer library's stand-in only pretends to write devices; a user must
# never get it in place of the real library.
file(GLOB_RECURSE standins ${stage}/*DataExp*)
if(standins)
  message(FATAL_ERROR "the transfer-library stand-in was installed: ${standins}")
endif()
# Nor the USB simulator, which only pretends to be a controller.
file(GLOB_RECURSE simulators ${stage}/*usbsim*)
if(simulators)
  message(FATAL_ERROR "the USB simulator was installed: ${simulators}")
endif()
file(REMOVE_RECURSE ${stage})
message(STATUS "install layout ok")

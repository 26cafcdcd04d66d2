# The installed program, included from app/CMakeLists.txt once kelto_app and the server copy
# beside it are made. `cmake --install <build> --prefix P` lays out:
#   P/libexec/kelto/kelto_app, P/libexec/kelto/drawdesk_<os>   the program and the server it
#                                                              starts from its own folder
#   P/libexec/kelto/kelto_formula                              the server's formula process
#   P/bin/kelto_app                                            a link to the program
#   P/share/applications/<id>.desktop, P/share/metainfo/<id>.metainfo.xml
#   P/share/icons/hicolor/{scalable,48x48,128x128,256x256}/apps/<id>.{svg,png}
#   P/share/doc/kelto/LICENSE-Eva-Icons.txt                    the notice of the bundled font
#   P/share/doc/kelto/copyright, changelog.gz                  Debian's copyright file and the
#                                                              changelog of the releases
#   P/share/man/man1/kelto_app.1.gz                            the program's manual page
# and nothing else: test programs, benchmarks, fuzz targets and libraries have no install rule.
# `cpack -G DEB` in the build folder packs the same files for /usr (kelto_<version>_<arch>.deb).
include(GNUInstallDirs)
set(kelto_desktop_src ${CMAKE_CURRENT_SOURCE_DIR}/assets/desktop)
set(kelto_desktop_out ${CMAKE_CURRENT_BINARY_DIR}/desktop)

# The icon's PNGs are rendered from its SVG: for the icon theme and for the window, which takes
# them from the resources (:/kelto/icon/<size>.png).
find_program(KELTO_RSVG_CONVERT rsvg-convert REQUIRED)
set(kelto_icon_sizes 48 128 256)
set(kelto_icon_pngs)
foreach(size IN LISTS kelto_icon_sizes)
  set(png ${kelto_desktop_out}/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${KELTO_RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
            ${kelto_desktop_src}/app.svg
    DEPENDS ${kelto_desktop_src}/app.svg
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS ${size}.png)
  list(APPEND kelto_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${KELTO_APP_ID}.png)
endforeach()
qt_add_resources(kelto_ui kelto_icon PREFIX /kelto/icon FILES ${kelto_icon_pngs})
install(FILES ${kelto_desktop_src}/app.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KELTO_APP_ID}.svg)

configure_file(${kelto_desktop_src}/app.desktop.in ${kelto_desktop_out}/${KELTO_APP_ID}.desktop
               @ONLY)
configure_file(${kelto_desktop_src}/app.metainfo.xml.in
               ${kelto_desktop_out}/${KELTO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${kelto_desktop_out}/${KELTO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kelto_desktop_out}/${KELTO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/LICENSE-Eva-Icons.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# What Debian asks of every package: the copyright file (machine-readable: the program's terms
# and those of the code and font it carries), the changelog and the manual page, these two
# compressed as Debian's tools compress them (best, no name or time in the header).
set(kelto_package_src ${CMAKE_CURRENT_SOURCE_DIR}/assets/package)
configure_file(${kelto_package_src}/kelto_app.1.in ${kelto_desktop_out}/kelto_app.1 @ONLY)
foreach(file ${kelto_desktop_out}/kelto_app.1 ${kelto_package_src}/changelog)
  get_filename_component(name ${file} NAME)
  execute_process(COMMAND gzip -9nc ${file} OUTPUT_FILE ${kelto_desktop_out}/${name}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kelto_package_src}/changelog)
install(FILES ${kelto_package_src}/copyright ${kelto_desktop_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${kelto_desktop_out}/kelto_app.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The programs live in libexec, where a helper that no user runs by hand belongs: the server
# keeps the name the program starts without claiming it on everyone's PATH. The program finds
# it beside itself, since its own folder is that of the link's target (/proc/self/exe).
set(kelto_libexec ${CMAKE_INSTALL_LIBEXECDIR}/kelto)
install(TARGETS kelto_app RUNTIME DESTINATION ${kelto_libexec})
# The program links only the system's libraries: no run path (qt_standard_project_setup's
# $ORIGIN/../lib would point beside libexec).
set_target_properties(kelto_app PROPERTIES INSTALL_RPATH "")
if(TARGET kelto_drawdesk)
  install(PROGRAMS ${drawdesk} DESTINATION ${kelto_libexec})
  # A copy, not a target: stripped here as install(TARGETS) strips the program
  # (`cmake --install --strip`, CPACK_STRIP_FILES).
  get_filename_component(kelto_drawdesk_name ${drawdesk} NAME)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\"
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${kelto_libexec}/${kelto_drawdesk_name}\")
endif()")
endif()
# The formula process, which the server starts from its own folder.
if(TARGET kelto_drawdesk)
  install(TARGETS kelto_formula RUNTIME DESTINATION ${kelto_libexec})
  set_target_properties(kelto_formula PROPERTIES INSTALL_RPATH "")
endif()
file(RELATIVE_PATH kelto_link_target ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/kelto/kelto_app)
file(MAKE_DIRECTORY ${kelto_desktop_out}/bin)
file(CREATE_LINK ${kelto_link_target} ${kelto_desktop_out}/bin/kelto_app SYMBOLIC)
install(FILES ${kelto_desktop_out}/bin/kelto_app DESTINATION ${CMAKE_INSTALL_BINDIR})

# The install test: what the build made, installed into a temporary prefix and started there.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND AND TARGET kelto_drawdesk)
  add_test(NAME app_install COMMAND Python3::Interpreter
           ${PROJECT_SOURCE_DIR}/tests/install_test.py prefix --build ${CMAKE_BINARY_DIR}
           --cmake ${CMAKE_COMMAND} --source ${PROJECT_SOURCE_DIR} --id ${KELTO_APP_ID}
           --server drawdesk_${kelto_os}${CMAKE_EXECUTABLE_SUFFIX})
  set_tests_properties(app_install PROPERTIES TIMEOUT 300)
endif()

# The Debian package.
set(KELTO_PACKAGE_MAINTAINER "The kelto developers <kelto@example.invalid>" CACHE STRING
    "The Debian package's Maintainer field")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelto)
set(CPACK_PACKAGE_VERSION ${KELTO_VERSION_FILE_TEXT})
set(CPACK_PACKAGE_VENDOR "The kelto developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workbench for Chinese lotteries and football pools")
# Lines within 80 columns, as they are shown.
set(CPACK_PACKAGE_DESCRIPTION
"Vantrel keeps the draw history of every Chinese number lottery, ships the past
draws so that they are there at once and offline, and draws trend charts and
omission tables from them. Large sets of candidate tickets shrink through
condition trees with fault tolerance per group and can be replayed over past
draws; ticket pickers, prize calculators, history analyses and code-file tools
complete it. A local service on 127.0.0.1, started and stopped by the desktop
program, does all the work on this computer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KELTO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The shared libraries that the programs link come from dpkg-shlibdeps. It cannot see what Qt
# loads at run time: the QML modules that the pages and Qt's own dialogs import (the package
# check traces them), Qt's translations of the dialogs' buttons, the fonts of the Chinese texts
# and of the emoji in the controls.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-dialogs qml6-module-qtquick-shapes qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qtcharts qml6-module-qt-labs-folderlistmodel
  qt6-translations-l10n fonts-noto-cjk fonts-noto-color-emoji)
include(CPack)

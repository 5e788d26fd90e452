# The Debian package (scripts/package): the game under /usr/games, its content under
# /usr/share/tankbattle, the desktop entry, icons at the sizes desktops use, AppStream metadata, the
# manual page made from --help, the copyright file and a changelog; Depends comes from the shared
# libraries actually linked. The version is the project's own (project() in the top CMakeLists.txt).
include(GNUInstallDirs)

find_program(TANKBATTLE_RSVG rsvg-convert REQUIRED)
find_program(TANKBATTLE_GZIP gzip REQUIRED)
set(package_dir ${CMAKE_BINARY_DIR}/package)
set(desktop_dir ${PROJECT_SOURCE_DIR}/game/desktop)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tankbattle)

# The changelog's date in the form Debian's changelog wants, from the release date.
execute_process(COMMAND date -u -R -d "${TANKBATTLE_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE TANKBATTLE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(TANKBATTLE_HOMEPAGE "https://brackenfold.github.io/tankbattle/")
set(TANKBATTLE_SCREENSHOT_URL "https://brackenfold.github.io/tankbattle/screenshots")
configure_file(${CMAKE_CURRENT_LIST_DIR}/tankbattle.metainfo.xml.in
               ${package_dir}/com.brackenfold.tankbattle.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${package_dir}/changelog @ONLY)

# Icons: the scalable picture drawn at every fixed size a desktop asks for.
set(icon_sizes 48 64 128 256 512)
set(icons)
foreach(size ${icon_sizes})
  set(icon ${package_dir}/icons/${size}/tankbattle.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}/icons/${size}
    COMMAND ${TANKBATTLE_RSVG} -w ${size} -h ${size} -o ${icon} ${desktop_dir}/tankbattle.svg
    DEPENDS ${desktop_dir}/tankbattle.svg VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the changelog, compressed as Debian keeps them (-n: no time stamp, so the
# same sources give the same package).
set(man ${package_dir}/tankbattle.6)
add_custom_command(OUTPUT ${man}.gz
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:tankbattle> -DVERSION=${PROJECT_VERSION}
          -DDATE=${TANKBATTLE_RELEASE_DATE} -DOUT=${man} -P ${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake
  COMMAND ${TANKBATTLE_GZIP} -9nf ${man}
  DEPENDS tankbattle ${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake VERBATIM)
add_custom_command(OUTPUT ${package_dir}/changelog.gz
  COMMAND ${TANKBATTLE_GZIP} -9nkf ${package_dir}/changelog
  DEPENDS ${package_dir}/changelog VERBATIM)
add_custom_target(package_files ALL DEPENDS ${icons} ${man}.gz ${package_dir}/changelog.gz)

install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${package_dir}/com.brackenfold.tankbattle.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${package_dir}/changelog.gz DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tankbattle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Brackenfold <games@brackenfold.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tank battle game: defend the star base against waves of tanks")
# Debian's control file wants lines under 80 columns: the lines are broken here, by hand.
set(CPACK_PACKAGE_DESCRIPTION "Your tank and a computer helper defend a star base against waves of
enemy tanks on a square grid, across a campaign of 14 lands of 10 areas,
with a coin shop, options, and every text in English, traditional Chinese
and simplified Chinese. Plays with the keyboard, the mouse, a touch screen
or a game controller; two players can share one keyboard.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TANKBATTLE_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tankbattle_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not a shared library: the text is drawn with this font, found through fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/../dist)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

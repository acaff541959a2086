# The game as a Debian package: `cpack` in a build folder makes laoyeji_<version>_<arch>.deb
# there. The executable goes to /usr/games, its data (content/ and the built assets/) to
# /usr/share/games/laoyeji, where the executable looks for it beside itself
# (app/DataFolder.hpp). Menu entry, icons rasterised from content/art/icon/laoyeji.svg at the
# usual sizes, man page, copyright and changelog come with it; the package's dependencies are
# computed from the executable's libraries by dpkg-shlibdeps.

set(LAOYEJI_PACKAGE_SRC ${PROJECT_SOURCE_DIR}/app/package)
set(LAOYEJI_PACKAGE_OUT ${CMAKE_BINARY_DIR}/package-files)
set(LAOYEJI_ICON_SVG ${PROJECT_SOURCE_DIR}/content/art/icon/laoyeji.svg)
set(LAOYEJI_ICON_SIZES 16 22 24 32 48 64 128 256)

set(laoyeji_package_outputs)
foreach(size ${LAOYEJI_ICON_SIZES})
    set(png ${LAOYEJI_PACKAGE_OUT}/icons/${size}x${size}/laoyeji.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${LAOYEJI_PACKAGE_OUT}/icons/${size}x${size}
        COMMAND ${LAOYEJI_RSVG_CONVERT} -w ${size} -h ${size} ${LAOYEJI_ICON_SVG} -o ${png}
        DEPENDS ${LAOYEJI_ICON_SVG}
        COMMENT "Rasterising the ${size}x${size} icon"
        VERBATIM)
    list(APPEND laoyeji_package_outputs ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${LAOYEJI_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps)

# The man page and the changelog, compressed the way Debian wants them (no time stamp).
find_program(LAOYEJI_GZIP gzip REQUIRED)
configure_file(${LAOYEJI_PACKAGE_SRC}/laoyeji.6 ${LAOYEJI_PACKAGE_OUT}/laoyeji.6 @ONLY)
string(TIMESTAMP laoyeji_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${LAOYEJI_PACKAGE_OUT}/changelog
    "laoyeji (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
    "  * Nine levels on the old desktop, playable in a window or full screen.\n\n"
    " -- laoyeji developers <developers@laoyeji.invalid>  ${laoyeji_changelog_date}\n")
foreach(name laoyeji.6 changelog)
    add_custom_command(
        OUTPUT ${LAOYEJI_PACKAGE_OUT}/${name}.gz
        COMMAND ${LAOYEJI_GZIP} -9 -n -f -k ${LAOYEJI_PACKAGE_OUT}/${name}
        DEPENDS ${LAOYEJI_PACKAGE_OUT}/${name}
        VERBATIM)
    list(APPEND laoyeji_package_outputs ${LAOYEJI_PACKAGE_OUT}/${name}.gz)
endforeach()
add_custom_target(laoyeji_package_files ALL DEPENDS ${laoyeji_package_outputs})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS laoyeji RUNTIME DESTINATION games)
# Only what the game reads (tools/package-check.sh refuses anything else): not content/art,
# whose SVG sources the build made the pictures of assets/art from; not the samples of the
# chat script's and the warning catalogue's formats, nor the one picture only the chat sample
# names; not the font's list of characters; not the icon's picture, which the menu's icons
# above stand for. The build and the tests still use them all.
install(DIRECTORY ${LAOYEJI_CONTENT_DIR}/ DESTINATION share/games/laoyeji/content
    REGEX "/content/art$" EXCLUDE
    REGEX "/chat/sample\\.json$" EXCLUDE
    REGEX "/assistant/warnings\\.json$" EXCLUDE)
install(DIRECTORY ${LAOYEJI_ASSET_DIR}/ DESTINATION share/games/laoyeji/assets
    PATTERN font-chars.txt EXCLUDE
    REGEX "/art/chat/laozhou\\.png$" EXCLUDE
    REGEX "/art/icon$" EXCLUDE)
install(FILES ${LAOYEJI_PACKAGE_SRC}/laoyeji.desktop DESTINATION share/applications)
install(FILES ${LAOYEJI_PACKAGE_OUT}/laoyeji.6.gz DESTINATION share/man/man6)
install(FILES ${LAOYEJI_PACKAGE_SRC}/copyright DESTINATION share/doc/laoyeji)
install(FILES ${LAOYEJI_PACKAGE_OUT}/changelog.gz DESTINATION share/doc/laoyeji)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME laoyeji)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game set on a simulated old desktop computer")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Laoyeji (老爷机) is a Chinese-language puzzle game. Each level installs\n"
    "an old game on a simulated desktop computer, and the player makes it run\n"
    "by chatting, reading forum hints, downloading the right files and setting\n"
    "its compatibility options.")
set(CPACK_PACKAGE_CONTACT "laoyeji developers <developers@laoyeji.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)

# The web page as one zip for any static host: the page's files, a web app manifest with the
# game's icons, and a service worker (app/web/sw.js.in) that caches exactly the files of this
# build. Included by app/web/CMakeLists.txt after the page's own targets.
#
# The script part (cmake -P this file, with SITE, TEMPLATE and ZIP defined) runs at build
# time, after everything else has landed in the site folder: it lists the folder, names the
# version after the files' contents, writes sw.js and zips the folder.

if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
    list(REMOVE_ITEM files sw.js)
    list(FILTER files EXCLUDE REGEX "\\.zip$")
    list(SORT files)
    set(digest "")
    set(quoted "")
    foreach(f ${files})
        file(SHA256 ${SITE}/${f} h)
        string(APPEND digest "${f} ${h}\n")
        string(APPEND quoted "${sep}'${f}'")
        set(sep ", ")
    endforeach()
    string(SHA256 version "${digest}")
    string(SUBSTRING ${version} 0 16 LAOYEJI_WEB_VERSION)
    string(PREPEND LAOYEJI_WEB_VERSION "${VERSION}-")
    set(LAOYEJI_WEB_FILES "${quoted}")
    configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
    file(REMOVE ${ZIP})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip -- ${files} sw.js
        WORKING_DIRECTORY ${SITE} RESULT_VARIABLE zipped)
    if(NOT zipped EQUAL 0)
        message(FATAL_ERROR "could not zip ${SITE} into ${ZIP}")
    endif()
    message(STATUS "web package: ${ZIP} (version ${LAOYEJI_WEB_VERSION})")
    return()
endif()

set(LAOYEJI_WEB_ZIP ${CMAKE_BINARY_DIR}/laoyeji-web-${PROJECT_VERSION}.zip
    CACHE FILEPATH "The zip of the web page")
find_program(LAOYEJI_WEB_RSVG rsvg-convert REQUIRED)
set(laoyeji_web_package_files)
foreach(size 192 512)
    set(png ${LAOYEJI_WEB_SITE_DIR}/icon-${size}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${LAOYEJI_WEB_RSVG} -w ${size} -h ${size}
            ${PROJECT_SOURCE_DIR}/content/art/icon/laoyeji.svg -o ${png}
        DEPENDS ${PROJECT_SOURCE_DIR}/content/art/icon/laoyeji.svg
        COMMENT "Rasterising the ${size}x${size} web icon"
        VERBATIM)
    list(APPEND laoyeji_web_package_files ${png})
endforeach()
set(manifest ${LAOYEJI_WEB_SITE_DIR}/manifest.webmanifest)
add_custom_command(
    OUTPUT ${manifest}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/app/web/manifest.webmanifest ${manifest}
    DEPENDS ${PROJECT_SOURCE_DIR}/app/web/manifest.webmanifest
    VERBATIM)
list(APPEND laoyeji_web_package_files ${manifest})
add_custom_target(laoyeji_web_package_files ALL DEPENDS ${laoyeji_web_package_files})

# Runs on every build (it is quick): whatever lands in the site folder is in the zip and the cache.
add_custom_target(laoyeji_web_zip ALL
    COMMAND ${CMAKE_COMMAND} -DSITE=${LAOYEJI_WEB_SITE_DIR}
        -DTEMPLATE=${PROJECT_SOURCE_DIR}/app/web/sw.js.in -DZIP=${LAOYEJI_WEB_ZIP}
        -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Zipping the web page into ${LAOYEJI_WEB_ZIP}"
    VERBATIM)
add_dependencies(laoyeji_web_zip laoyeji laoyeji_web_data laoyeji_web_package_files)

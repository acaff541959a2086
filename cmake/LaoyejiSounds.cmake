# The game's sounds: every recipe of content/sounds.json synthesised by tools/make_sounds.py
# (with sox) into ${CMAKE_BINARY_DIR}/assets/sounds/<name>.wav. Target: laoyeji_sounds.
# Include it from any CMakeLists.txt; every include sets LAOYEJI_SOUND_DIR (the output folder)
# and LAOYEJI_SOUND_FILES in its own scope, the first one also makes the target.

get_filename_component(laoyeji_sound_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(LAOYEJI_SOUND_RECIPES ${laoyeji_sound_root}/content/sounds.json)
set(LAOYEJI_SOUND_SCRIPT ${laoyeji_sound_root}/tools/make_sounds.py)
set(LAOYEJI_SOUND_DIR ${CMAKE_BINARY_DIR}/assets/sounds)
if(TARGET laoyeji_sounds)
    get_property(LAOYEJI_SOUND_FILES TARGET laoyeji_sounds PROPERTY LAOYEJI_SOUND_FILES)
    return()
endif()

find_program(LAOYEJI_SOX sox)
find_program(LAOYEJI_SOUND_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT LAOYEJI_SOUND_PYTHON)
    find_program(LAOYEJI_SOUND_PYTHON python3)
endif()
if(NOT LAOYEJI_SOX OR NOT LAOYEJI_SOUND_PYTHON)
    message(FATAL_ERROR "laoyeji_sounds needs sox and python3 (Debian packages sox, python3)")
endif()

# The names come from the recipes themselves, so a new sound needs no edit here; the file is a
# configure dependency, and a broken one is reported by the script with file and JSON path.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LAOYEJI_SOUND_RECIPES})
execute_process(
    COMMAND ${LAOYEJI_SOUND_PYTHON} ${LAOYEJI_SOUND_SCRIPT} --recipes ${LAOYEJI_SOUND_RECIPES}
        --shown content/sounds.json --check
    RESULT_VARIABLE laoyeji_sound_check
    ERROR_VARIABLE laoyeji_sound_problems)
if(NOT laoyeji_sound_check EQUAL 0)
    message(FATAL_ERROR "The sound recipes are broken:\n${laoyeji_sound_problems}")
endif()
file(READ ${LAOYEJI_SOUND_RECIPES} laoyeji_sound_json)
string(JSON laoyeji_sound_count LENGTH "${laoyeji_sound_json}" sounds)

set(LAOYEJI_SOUND_FILES)
math(EXPR laoyeji_sound_last "${laoyeji_sound_count} - 1")
foreach(i RANGE ${laoyeji_sound_last})
    string(JSON name GET "${laoyeji_sound_json}" sounds ${i} name)
    set(wav ${LAOYEJI_SOUND_DIR}/${name}.wav)
    add_custom_command(
        OUTPUT ${wav}
        COMMAND ${LAOYEJI_SOUND_PYTHON} ${LAOYEJI_SOUND_SCRIPT} --recipes ${LAOYEJI_SOUND_RECIPES}
            --shown content/sounds.json --out ${LAOYEJI_SOUND_DIR} --only ${name}
        DEPENDS ${LAOYEJI_SOUND_RECIPES} ${LAOYEJI_SOUND_SCRIPT}
        COMMENT "Synthesising sounds/${name}.wav"
        VERBATIM)
    list(APPEND LAOYEJI_SOUND_FILES ${wav})
endforeach()

add_custom_target(laoyeji_sounds ALL DEPENDS ${LAOYEJI_SOUND_FILES})
set_property(TARGET laoyeji_sounds PROPERTY LAOYEJI_SOUND_FILES ${LAOYEJI_SOUND_FILES})

# The programs of the browser build, from the top CMakeLists.txt when it is
# configured with Emscripten (tools/build-web.sh).

# The headless player, for node: it reads scripts from the real file system
# and exits with the player's own status.
add_executable(vaskar-headless app/headless_main.cpp $<TARGET_OBJECTS:vaskar_resources>)
target_link_libraries(vaskar-headless PRIVATE vaskar_app)
target_link_options(vaskar-headless PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=node)

# The game for the page: the browser backend and sound, the page's own code
# beside them, the game's web pages in its file system (the launcher finds
# them there and opens the copies beside the page). Everything the page
# needs goes to build-web/game/: the program, the page, its font, the sounds
# and the web pages.
set(web_game_dir ${CMAKE_BINARY_DIR}/game)
file(GLOB_RECURSE web_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_library(vaskar_web STATIC platform/web/web_system.cpp media/web_sound_output.cpp)
target_link_libraries(vaskar_web PUBLIC vaskar_platform)
add_executable(vaskar-umbrel app/web_main.cpp $<TARGET_OBJECTS:vaskar_resources>)
target_link_libraries(vaskar-umbrel PRIVATE vaskar_app vaskar_web)
set(web_libraries ${CMAKE_SOURCE_DIR}/platform/web/web_system_library.js ${CMAKE_SOURCE_DIR}/media/web_sound_library.js)
target_link_options(vaskar-umbrel PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/web@/web"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web/web_system_library.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/media/web_sound_library.js")
target_compile_definitions(vaskar-umbrel PRIVATE VASKAR_VERSION="${PROJECT_VERSION}")
set_target_properties(vaskar-umbrel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_game_dir}
  LINK_DEPENDS "${web_libraries};${web_pages}")

# The page, its font (DejaVu Sans from Debian's fonts-dejavu-core, as WOFF2:
# less than half the bytes), the sounds and the web pages beside the program.
find_program(VASKAR_WOFF2_COMPRESS woff2_compress REQUIRED)
set(web_fonts "")
foreach(face DejaVuSans DejaVuSans-Bold)
  set(font ${web_game_dir}/${face}.woff2)
  add_custom_command(OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/dejavu/${face}.ttf ${CMAKE_BINARY_DIR}/fonts/${face}.ttf
    COMMAND ${VASKAR_WOFF2_COMPRESS} ${CMAKE_BINARY_DIR}/fonts/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/fonts/${face}.woff2 ${font}
    DEPENDS /usr/share/fonts/truetype/dejavu/${face}.ttf
    COMMENT "Compressing ${face} for the page"
    VERBATIM)
  list(APPEND web_fonts ${font})
endforeach()
set(page_files ${CMAKE_SOURCE_DIR}/platform/web/index.html ${CMAKE_SOURCE_DIR}/platform/web/page.css)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_game_dir}/Sound
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${web_game_dir}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web ${web_game_dir}/web
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${VASKAR_SOUND_DIR} ${web_game_dir}/Sound
  DEPENDS sounds ${page_files} ${web_fonts}
  COMMENT "Putting the page together in ${web_game_dir}"
  VERBATIM)

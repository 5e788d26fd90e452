# The game as a page: tankbattle.js, .wasm and .data (the first screens' content, mounted at /assets), driven by the
# browser's animation frames. The page itself (index.html, manifest, icon, service worker) is ours, in web/.
if(TARGET tankbattle)
  file(GLOB_RECURSE page_assets CONFIGURE_DEPENDS ${TANKBATTLE_WEB_FIRST_ASSETS}/*)
  set_property(TARGET tankbattle APPEND PROPERTY LINK_DEPENDS ${page_assets} ${CMAKE_CURRENT_LIST_DIR}/pre.js)
  # The download is the page's loading time: the smallest code (wasm-opt -Oz), and emscripten's small
  # allocator (a warm battle allocates nothing per frame, so its speed does not show).
  target_link_options(tankbattle PRIVATE
    -Oz
    -sMALLOC=emmalloc
    -sENVIRONMENT=web
    -sINITIAL_MEMORY=67108864
    -sMAX_WEBGL_VERSION=2
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=ccall
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js"
    "SHELL:--preload-file ${TANKBATTLE_WEB_FIRST_ASSETS}@/assets")
endif()

# One battle played without drawing, under node: the same battle the desktop's battle_run plays, so the
# two can be timed side by side (web/test prints the figures).
add_executable(battle_run ${PROJECT_SOURCE_DIR}/tools/battle_run/main.cpp)
target_link_libraries(battle_run PRIVATE game engine project_options)
target_link_options(battle_run PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
                    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node-environment.js")
add_dependencies(battle_run game_assets)

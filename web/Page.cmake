# The game as a page: tankbattle.js, .wasm and .data (the content, mounted at /assets), driven by the
# browser's animation frames. The page itself (index.html, manifest, icon, service worker) is ours, in web/.
if(TARGET tankbattle)
  file(GLOB_RECURSE page_assets CONFIGURE_DEPENDS ${TANKBATTLE_WEB_ASSETS}/*)
  set_property(TARGET tankbattle APPEND PROPERTY LINK_DEPENDS ${page_assets} ${CMAKE_CURRENT_LIST_DIR}/pre.js)
  target_link_options(tankbattle PRIVATE
    -sENVIRONMENT=web
    -sINITIAL_MEMORY=67108864
    -sMAX_WEBGL_VERSION=2
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=ccall
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/pre.js"
    "SHELL:--preload-file ${TANKBATTLE_WEB_ASSETS}@/assets")
endif()

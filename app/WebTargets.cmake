# The browser build's programs (emscripten only):
#  yarrowfell.js/.wasm/.data  the page's game, assets packed from YF_WEB_ASSETS
#  yarrowfell-replay.js/.wasm the game under node, replaying a recording
set(YF_WEB_ASSETS "" CACHE PATH "asset folder of a native build to pack into the page")

set(yf_web_common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576)

add_executable(yarrowfell ${CMAKE_CURRENT_SOURCE_DIR}/WebMain.cpp
                          ${CMAKE_CURRENT_SOURCE_DIR}/WebRunner.cpp)
yf_warnings(yarrowfell)
target_link_libraries(yarrowfell PRIVATE yf_app yf_web)
# The shared boards address the page posts to without ?boards= (empty: none).
set(YF_BOARDS_DEFAULT_URL "" CACHE STRING "Shared boards address the page posts to by default")
target_compile_definitions(yarrowfell PRIVATE YF_BOARDS_DEFAULT_URL="${YF_BOARDS_DEFAULT_URL}")
target_link_options(yarrowfell PRIVATE ${yf_web_common} -sENVIRONMENT=web -lGL
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,allocateUTF8,callMain]"
  -sFORCE_FILESYSTEM=1)
if(YF_WEB_ASSETS)
  target_link_options(yarrowfell PRIVATE "SHELL:--preload-file ${YF_WEB_ASSETS}@/assets"
    "SHELL:--exclude-file *contact_sheet.png" "SHELL:--exclude-file *.stamp")
endif()

add_executable(yarrowfell-replay ${CMAKE_CURRENT_SOURCE_DIR}/ReplayMain.cpp)
yf_warnings(yarrowfell-replay)
target_link_libraries(yarrowfell-replay PRIVATE yf_app yf_web yf_headless)
target_link_options(yarrowfell-replay PRIVATE ${yf_web_common} -sENVIRONMENT=node -sNODERAWFS=1
  -sEXIT_RUNTIME=1 "-sEXPORTED_RUNTIME_METHODS=[allocateUTF8]")
if(YF_WEB_ASSETS AND EXISTS ${YF_WEB_ASSETS}/.assetgen.stamp)
  # New assets are packed again.
  set_target_properties(yarrowfell PROPERTIES LINK_DEPENDS ${YF_WEB_ASSETS}/.assetgen.stamp)
endif()

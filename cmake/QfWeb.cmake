# The browser build (emscripten): the same engine, game and content sources as the desktop,
# with the web platform layer in place of SDL, the browser's storage in place of SQLite, and
# our own page around it. Configured with emscripten's toolchain (`make web`), output in
# QF_WEB_OUTPUT_DIR.
set(QF_WEB_OUTPUT_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is assembled")

# emcc's JavaScript optimiser finds its modules only through Debian's node folder.
set(qf_node_env env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${qf_node_env})
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

# The system's header-only libraries through a folder of links: the system include folder
# itself would put the host's C library in front of emscripten's.
set(qf_links "${CMAKE_BINARY_DIR}/header-links")
file(MAKE_DIRECTORY "${qf_links}")
foreach(pair "glm=/usr/include/glm" "nlohmann=/usr/include/nlohmann" "fmt=/usr/include/fmt"
             "stb=/usr/include/stb")
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 target)
  if(NOT EXISTS "${target}")
    message(FATAL_ERROR "${target} is missing: run scripts/install-deps.sh web")
  endif()
  file(CREATE_LINK "${target}" "${qf_links}/${name}" SYMBOLIC)
endforeach()

file(GLOB_RECURSE qf_web_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/game/*.cpp
  ${CMAKE_SOURCE_DIR}/content/*.cpp ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
# From the bot's tools, what records a session and plays a recording back.
foreach(name GameSession InputRecord PlayRecorder Playback)
  list(APPEND qf_web_sources ${CMAKE_SOURCE_DIR}/bot/${name}.cpp)
endforeach()
# Desktop only: the SQLite save and its reader, the SDL window, sound and events, and the headless runner.
list(FILTER qf_web_sources EXCLUDE REGEX
  "/engine/store/(SqliteBackend|SaveFileReader)\\.cpp$|/engine/render/RenderSurface\\.cpp$|/engine/platform/(DesktopHttpClient|DesktopLoop|FrameTimer|HeadlessLoop|Screenshot|SdlAudioOutput|SdlClipboard|SdlEventTranslator|StopSignal|UrlOpener)\\.cpp$")

add_executable(quayforge ${qf_web_sources})
target_include_directories(quayforge PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(quayforge SYSTEM PRIVATE "${qf_links}" "${qf_links}/stb")
target_compile_definitions(quayforge PRIVATE
  GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL FMT_HEADER_ONLY FMT_STATIC_THOUSANDS_SEPARATOR
  QF_ASSET_DIR="/assets")
# libc++ 13 has only the experimental coroutine header, which warns that it is going away.
target_compile_options(quayforge PRIVATE -Oz -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/render/DistanceField.cpp
  PROPERTIES COMPILE_OPTIONS -fno-trapping-math)

set(qf_assets "${CMAKE_SOURCE_DIR}/assets")
target_link_options(quayforge PRIVATE
  -Oz -fwasm-exceptions
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_qf_web_status,_qf_web_back,_qf_web_pagehide,_qf_web_pageshow,_qf_web_clipboard_done,_qf_web_http_done,_qf_web_record_end,_qf_web_save_lines,_qf_web_replay,_qf_web_stop,_qf_web_save_code
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  "SHELL:--preload-file ${qf_assets}/fonts/QfRounded-Bold.ttf@/assets/fonts/QfRounded-Bold.ttf"
  "SHELL:--preload-file ${qf_assets}/fonts/QfIcons.ttf@/assets/fonts/QfIcons.ttf"
  "SHELL:--preload-file ${qf_assets}/economy/ecotable.json@/assets/economy/ecotable.json")
set_target_properties(quayforge PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${QF_WEB_OUTPUT_DIR}" SUFFIX ".js"
  LINK_DEPENDS "${qf_assets}/fonts/QfRounded-Bold.ttf;${qf_assets}/fonts/QfIcons.ttf;${qf_assets}/economy/ecotable.json")

# The page around it: the loader with the game's sizes, the offline worker with this version's
# files and their hashes, and precompressed copies (scripts/pack-web.mjs).
find_program(QF_WEB_NODE node REQUIRED)
file(GLOB qf_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_custom_target(qf_web_page ALL
  COMMAND ${QF_WEB_NODE} ${CMAKE_SOURCE_DIR}/scripts/pack-web.mjs ${CMAKE_SOURCE_DIR}/web
          ${QF_WEB_OUTPUT_DIR}
  DEPENDS quayforge ${qf_page_files} ${CMAKE_SOURCE_DIR}/scripts/pack-web.mjs
  COMMENT "Assembling the page in ${QF_WEB_OUTPUT_DIR}")

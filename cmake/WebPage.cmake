# The browser page rurozorer-server serves at "/": the hand-written page of web/src bundled by
# esbuild (from npm, web/package-lock.json) into bin/web beside the programs, as lang/ and docs/ are,
# with the data the program itself gives it (rurozorer-webdata: the main window's inputs, tabs and
# results panel, and the texts of the language files). Every file gets a gzip twin, which the
# server sends to a browser that takes gzip.
option(RUROZORER_WEB "Build the browser page (needs node and npm: scripts/install-deps.sh)" ON)

add_executable(rurozorer-webdata tools/webdata/WebDataMain.cpp)
target_link_libraries(rurozorer-webdata PRIVATE rurozorer_core)
target_compile_options(rurozorer-webdata PRIVATE -Wall -Wextra)

if(NOT RUROZORER_WEB)
  set_target_properties(rurozorer-webdata PROPERTIES EXCLUDE_FROM_ALL ON)
else()
  find_program(NODE_PROGRAM node)
  find_program(NPM_PROGRAM npm)
  if(NOT NODE_PROGRAM OR NOT NPM_PROGRAM)
    message(FATAL_ERROR "The browser page needs node and npm: run scripts/install-deps.sh, "
                        "or configure with -DRUROZORER_WEB=OFF to build without the page")
  endif()
  set(WEB_SOURCE ${CMAKE_SOURCE_DIR}/web)
  set(WEB_OUTPUT ${CMAKE_BINARY_DIR}/bin/web)
  set(WEB_MODULES_STAMP ${WEB_SOURCE}/node_modules/.package-lock.json)
  # The npm packages of the lock file, exactly; again only when the lock file changes.
  add_custom_command(
    OUTPUT ${WEB_MODULES_STAMP}
    COMMAND ${NPM_PROGRAM} ci --no-audit --no-fund --loglevel=error
    WORKING_DIRECTORY ${WEB_SOURCE}
    DEPENDS ${WEB_SOURCE}/package.json ${WEB_SOURCE}/package-lock.json
    COMMENT "Installing the page's npm packages (npm ci)")
  file(GLOB WEB_PAGE_SOURCES CONFIGURE_DEPENDS ${WEB_SOURCE}/src/*)
  file(GLOB WEB_LANGUAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/lang/*.lng)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/generated/web-page.built
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:rurozorer-webdata> ${CMAKE_SOURCE_DIR}/lang ${WEB_OUTPUT}/data
    COMMAND ${NODE_PROGRAM} ${WEB_SOURCE}/build.mjs ${WEB_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/generated/web-page.built
    DEPENDS ${WEB_MODULES_STAMP} ${WEB_PAGE_SOURCES} ${WEB_SOURCE}/build.mjs ${WEB_LANGUAGE_FILES} rurozorer-webdata
    COMMENT "Building the browser page into bin/web")
  add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/generated/web-page.built)
  install(DIRECTORY ${WEB_OUTPUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rurozorer/web)

  # The page in Debian's Chromium against the real server (web/test): playwright-core drives the
  # browser; the test fails with one clear line when Chromium is missing.
  add_test(NAME web_page COMMAND ${NODE_PROGRAM} --test ${WEB_SOURCE}/test/page.test.mjs)
  set_tests_properties(web_page PROPERTIES
    ENVIRONMENT "RUROZORER_BIN=${CMAKE_BINARY_DIR}/bin;RUROZORER_SHOTS=${CMAKE_BINARY_DIR}/web-shots"
    TIMEOUT 300)
endif()

# rurozorer-server: the calculation as an HTTP service. The library rurozorer_server (src/server)
# holds everything but the program's main, so the tests and the benchmark build on it. HTTP from
# Debian's cpp-httplib (libcpp-httplib-dev, built with OpenSSL), passwords and tokens through
# libsodium, TLS through OpenSSL.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
find_package(OpenSSL REQUIRED)

file(GLOB SERVER_SOURCES CONFIGURE_DEPENDS src/server/*.cpp)
file(GLOB SERVER_HEADERS CONFIGURE_DEPENDS src/server/*.h)
add_library(rurozorer_server STATIC ${SERVER_SOURCES} ${SERVER_HEADERS} src/server/server.qrc)
target_link_libraries(rurozorer_server PUBLIC rurozorer_core PkgConfig::HTTPLIB PkgConfig::SODIUM OpenSSL::SSL
                      OpenSSL::Crypto)
target_compile_options(rurozorer_server PRIVATE -Wall -Wextra)

add_executable(rurozorer-server tools/server/ServerMain.cpp)
target_link_libraries(rurozorer-server PRIVATE rurozorer_server)
target_compile_options(rurozorer-server PRIVATE -Wall -Wextra)

# The browser page (cmake/WebPage.cmake) is built into bin/web beside the programs.
if(TARGET web_page)
  add_dependencies(rurozorer-server web_page)
endif()

# The server's tests: a real HTTP client against the program started on a free loopback port,
# and the pure parts (settings, request bodies, limits) in the test process.
file(GLOB_RECURSE SERVER_TEST_SOURCES CONFIGURE_DEPENDS tests/server/*.cpp)
add_executable(rurozorer_server_tests ${SERVER_TEST_SOURCES} tests/support/TestMain.cpp)
target_include_directories(rurozorer_server_tests PRIVATE tests)
target_link_libraries(rurozorer_server_tests PRIVATE rurozorer_server GTest::gtest)
target_compile_options(rurozorer_server_tests PRIVATE -Wall -Wextra)
test_precompile_headers(rurozorer_server_tests <QString> <QJsonObject> <QJsonDocument> <httplib.h> <gtest/gtest.h>)
add_dependencies(rurozorer_server_tests rurozorer-server copy_data)
# The OpenAPI document's validator (from npm) is run by a script the test finds beside itself.
configure_file(tests/server/validate-openapi.sh ${CMAKE_BINARY_DIR}/bin/validate-openapi.sh COPYONLY)
if(TARGET rurozorer-batch)
  add_dependencies(rurozorer_server_tests rurozorer-batch)
endif()
add_test_shards(rurozorer_server_tests 2 "${TEST_ENVIRONMENT}")

if(TARGET bench_server)
  target_link_libraries(bench_server PRIVATE rurozorer_server)
endif()

# In the package: the program, the systemd unit, the settings file (a conffile)
# and the manual page (made by Packaging.cmake with the others); the page's folder comes with
# cmake/WebPage.cmake.
install(TARGETS rurozorer-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/rurozorer-server.service DESTINATION /lib/systemd/system)
install(FILES packaging/server.ini DESTINATION /etc/rurozorer)

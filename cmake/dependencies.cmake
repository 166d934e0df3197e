# tarvo_dependencies: every third-party library, from the system on Linux and from the prefix that
# tools/windows_dependencies.sh builds on Windows.
add_library(tarvo_dependencies INTERFACE)
find_package(Threads REQUIRED)

if(WIN32)
  target_include_directories(tarvo_dependencies SYSTEM INTERFACE
    ${TARVO_WINDOWS_PREFIX}/include ${TARVO_WINDOWS_PREFIX}/include/libxml2)
  target_link_directories(tarvo_dependencies INTERFACE ${TARVO_WINDOWS_PREFIX}/lib)
  target_compile_definitions(tarvo_dependencies INTERFACE LIBXML_STATIC CURL_STATICLIB)
  target_link_libraries(tarvo_dependencies INTERFACE
    xml2 curl ssl crypto hpdfs zint-static jpeg fmt z
    winhttp wininet crypt32 ncrypt bcrypt ws2_32 winspool comdlg32 comctl32 gdi32 shell32 ole32 version)
else()
  find_package(LibXml2 REQUIRED)
  find_package(OpenSSL 3 REQUIRED)
  find_package(CURL REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(JPEG REQUIRED)
  find_package(fmt REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_library(HPDF_LIBRARY hpdf REQUIRED)
  find_library(ZINT_LIBRARY zint REQUIRED)
  target_link_libraries(tarvo_dependencies INTERFACE
    LibXml2::LibXml2 CURL::libcurl OpenSSL::SSL OpenSSL::Crypto ${HPDF_LIBRARY} ${ZINT_LIBRARY} JPEG::JPEG
    fmt::fmt nlohmann_json::nlohmann_json ZLIB::ZLIB ${CMAKE_DL_LIBS})
endif()
target_link_libraries(tarvo_dependencies INTERFACE Threads::Threads)

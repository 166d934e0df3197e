# The library that hosts load: the export layer whole, with everything below it linked in. Windows gets undecorated
# __stdcall names at fixed ordinals from the .def file; Linux shows the exported functions and nothing else.
function(tarvo_shared_library)
  set(export_dir ${PROJECT_SOURCE_DIR}/src/export)
  target_include_directories(tarvo_export PUBLIC ${PROJECT_SOURCE_DIR}/include)
  target_compile_definitions(tarvo_export PRIVATE TARVO_DFE_BUILDING)

  file(CONFIGURE OUTPUT shared_library.cpp CONTENT "")
  set(sources ${PROJECT_BINARY_DIR}/shared_library.cpp)
  if(WIN32)
    list(APPEND sources ${export_dir}/tarvo_dfe.def)
  endif()
  add_library(tarvo_dfe SHARED ${sources})
  set_target_properties(tarvo_dfe PROPERTIES OUTPUT_NAME "Tarvo.DFe" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
                                             RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_libraries(tarvo_dfe PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,tarvo_export>")
  if(WIN32)
    set_target_properties(tarvo_dfe PROPERTIES PREFIX "")
    target_link_options(tarvo_dfe PRIVATE -Wl,--enable-stdcall-fixup)
  else()
    target_link_options(tarvo_dfe PRIVATE -Wl,--version-script=${export_dir}/tarvo_dfe.map -Wl,--no-undefined)
    set_property(TARGET tarvo_dfe APPEND PROPERTY LINK_DEPENDS ${export_dir}/tarvo_dfe.map)
  endif()

  # The DAMDFE templates go to Report/ beside the library, where a host placed beside it looks for them.
  file(GLOB templates CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/Report/*)
  set(copies "")
  foreach(template IN LISTS templates)
    get_filename_component(name ${template} NAME)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/Report/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${template} ${PROJECT_BINARY_DIR}/Report/${name}
      DEPENDS ${template} VERBATIM)
    list(APPEND copies ${PROJECT_BINARY_DIR}/Report/${name})
  endforeach()
  add_custom_target(tarvo_report_templates DEPENDS ${copies})
  add_dependencies(tarvo_dfe tarvo_report_templates)
endfunction()

# The example host, which loads the library by name only: it links neither the library nor its headers' code.
function(tarvo_example_host)
  add_executable(tarvo_example_host ${PROJECT_SOURCE_DIR}/examples/host.c)
  target_include_directories(tarvo_example_host PRIVATE ${PROJECT_SOURCE_DIR}/include)
  set_target_properties(tarvo_example_host PROPERTIES C_STANDARD 11 RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  if(NOT WIN32)
    target_link_libraries(tarvo_example_host PRIVATE ${CMAKE_DL_LIBS})
  endif()
endfunction()

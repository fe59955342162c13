# The Windows packages (target package-windows): a per-user installer made
# with NSIS (vantalo-<version>-setup.exe) and a portable zip
# (vantalo-<version>-windows.zip) in the build folder.
find_program(VANTALO_MAKENSIS makensis)
set(vantalo_setup "${CMAKE_BINARY_DIR}/vantalo-${PROJECT_VERSION}-setup.exe")
set(vantalo_zip "${CMAKE_BINARY_DIR}/vantalo-${PROJECT_VERSION}-windows.zip")
set(vantalo_stage "${CMAKE_BINARY_DIR}/package-windows")
configure_file("${CMAKE_SOURCE_DIR}/resources/README-windows.txt.in"
  "${vantalo_stage}/README.txt" @ONLY NEWLINE_STYLE CRLF)
configure_file("${CMAKE_SOURCE_DIR}/LICENSE" "${vantalo_stage}/LICENSE.txt" COPYONLY)

if(VANTALO_MAKENSIS)
  add_custom_command(OUTPUT "${vantalo_setup}"
    COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:vantalo>" "${vantalo_stage}/vantalo.exe"
    COMMAND ${CMAKE_STRIP} "${vantalo_stage}/vantalo.exe"
    COMMAND ${VANTALO_MAKENSIS} -V2 -NOCD
      "-DVERSION=${PROJECT_VERSION}" "-DSTAGE=${vantalo_stage}"
      "-DICON=${CMAKE_BINARY_DIR}/src/app/windows-resources/vantalo.ico"
      "-DOUTFILE=${vantalo_setup}"
      "${CMAKE_SOURCE_DIR}/resources/vantalo.nsi"
    DEPENDS vantalo "${CMAKE_SOURCE_DIR}/resources/vantalo.nsi"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" VERBATIM)
else()
  message(STATUS "makensis not found: the Windows installer is not built (scripts/install-deps)")
endif()
add_custom_command(OUTPUT "${vantalo_zip}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${vantalo_stage}/zip/Vantalo"
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:vantalo>" "${vantalo_stage}/zip/Vantalo/vantalo.exe"
  COMMAND ${CMAKE_STRIP} "${vantalo_stage}/zip/Vantalo/vantalo.exe"
  COMMAND ${CMAKE_COMMAND} -E copy "${vantalo_stage}/README.txt" "${vantalo_stage}/LICENSE.txt"
    "${vantalo_stage}/zip/Vantalo/"
  COMMAND ${CMAKE_COMMAND} -E chdir "${vantalo_stage}/zip"
    ${CMAKE_COMMAND} -E tar cf "${vantalo_zip}" --format=zip -- Vantalo
  DEPENDS vantalo VERBATIM)
if(VANTALO_MAKENSIS)
  add_custom_target(package-windows DEPENDS "${vantalo_setup}" "${vantalo_zip}")
else()
  add_custom_target(package-windows DEPENDS "${vantalo_zip}")
endif()

# The Windows program's resources: the version information that the file's
# properties show (the version of the about box) and the program's icon,
# made at build time from resources/vantalo.svg.
find_program(VANTALO_RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(vantalo_add_windows_resources target)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/windows-resources")
  set(svg "${CMAKE_SOURCE_DIR}/resources/vantalo.svg")
  set(pngs)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND pngs "${out}/vantalo-${size}.png")
    add_custom_command(OUTPUT "${out}/vantalo-${size}.png"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out}"
      COMMAND ${VANTALO_RSVG_CONVERT} -w ${size} -h ${size} -o "${out}/vantalo-${size}.png" "${svg}"
      DEPENDS "${svg}" VERBATIM)
  endforeach()
  add_custom_command(OUTPUT "${out}/vantalo.ico"
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/cmake/make-ico.py" "${out}/vantalo.ico" ${pngs}
    DEPENDS ${pngs} "${CMAKE_SOURCE_DIR}/cmake/make-ico.py" VERBATIM)
  configure_file("${CMAKE_SOURCE_DIR}/resources/vantalo.rc.in" "${out}/vantalo.rc" @ONLY)
  set_source_files_properties("${out}/vantalo.rc" PROPERTIES OBJECT_DEPENDS "${out}/vantalo.ico")
  target_sources(${target} PRIVATE "${out}/vantalo.rc")
endfunction()

# The 62 country flags, in the order of the lobby's flag numbers, taken from
# Debian's public-domain flag set at build time (scripts/install-deps installs
# it). They are copied as flags/NN.png and compiled in as resources; flags 49
# (unknown) and 50 (plain red) are drawn in code, see pictures.cpp.
set(VANTALO_FLAG_DIR "/usr/share/flags/countries/16x11" CACHE PATH
  "Folder of the famfamfam-flag-png flags (16x11)")
set(vantalo_flag_codes
  gb ar au at be br ca hr ba cy cz dk fi fr ge de gr hk hu is in id ir iq ie
  il it jp li lu my mt mx ma nl nz no pl pt pr ro ru sg za es se ch tr us
  - - cl rs si lb md ua lv sk cr ee cn)
list(LENGTH vantalo_flag_codes vantalo_flag_count)
if(NOT vantalo_flag_count EQUAL 62)
  message(FATAL_ERROR "the flag table must have 62 entries, has ${vantalo_flag_count}")
endif()

set(vantalo_flag_files)
set(number 0)
foreach(code IN LISTS vantalo_flag_codes)
  if(NOT code STREQUAL "-")
    set(from "${VANTALO_FLAG_DIR}/${code}.png")
    if(NOT EXISTS "${from}")
      message(FATAL_ERROR "Flag picture ${from} is missing: run scripts/install-deps "
        "(package famfamfam-flag-png) or set VANTALO_FLAG_DIR")
    endif()
    if(number LESS 10)
      set(name "0${number}")
    else()
      set(name "${number}")
    endif()
    configure_file("${from}" "${CMAKE_CURRENT_BINARY_DIR}/flags/${name}.png" COPYONLY)
    list(APPEND vantalo_flag_files "${CMAKE_CURRENT_BINARY_DIR}/flags/${name}.png")
  endif()
  math(EXPR number "${number} + 1")
endforeach()

qt_add_resources(vantalo_app vantalo_flags
  PREFIX "/"
  BASE "${CMAKE_CURRENT_BINARY_DIR}"
  FILES ${vantalo_flag_files})

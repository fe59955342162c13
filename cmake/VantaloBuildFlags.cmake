# The compiler flags of a release build: the distribution's hardening
# (dpkg-buildflags with every hardening feature on: stack protector,
# _FORTIFY_SOURCE, PIE, full RELRO with immediate binding), and no build
# folder names in what is built, so two builds of one commit are the same.
option(VANTALO_DISTRIBUTION_FLAGS
  "Release builds use dpkg-buildflags' hardening flags" ON)

set(vantalo_release_types Release RelWithDebInfo MinSizeRel)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(VANTALO_DISTRIBUTION_FLAGS AND DPKG_BUILDFLAGS AND NOT CMAKE_CROSSCOMPILING
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE IN_LIST vantalo_release_types)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # dpkg maps the folder it runs in; the maps below name ours.
    string(REGEX REPLACE "-f(file|debug)-prefix-map=[^ ]*" "" flags "${flags}")
    separate_arguments(vantalo_${kind} UNIX_COMMAND "${flags}")
  endforeach()
  add_compile_options(${vantalo_CPPFLAGS} ${vantalo_CXXFLAGS})
  add_link_options(${vantalo_LDFLAGS})
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  message(STATUS "Distribution flags: ${vantalo_CPPFLAGS} ${vantalo_CXXFLAGS} ${vantalo_LDFLAGS}")
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Paths in debug information, __FILE__ and assertions are relative to the
  # source tree; generated sources are named from the build tree.
  add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")
endif()

# Hardening of every build but the Debug one: stack protector, stack clash and control-flow
# protection, _FORTIFY_SOURCE, full RELRO with immediate binding, and position-independent
# executables. Release builds get it from here alone; the Debian package (built type None) gets
# Debian's flags as well, which are a subset of these. Debug builds are left be, since
# _FORTIFY_SOURCE needs the optimiser, and so are the sanitizer and fuzzing builds, whose own
# checks the fortified library calls would partly bypass.
# WebAssembly has none of these to ask for: its code cannot be written to, its calls return
# through a stack of their own that memory cannot reach, and Emscripten refuses the flags.
if(ZEN_SANITIZE OR EMSCRIPTEN)
  return()
endif()
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(zen_hardened "$<NOT:$<CONFIG:Debug>>")
set(zen_hardening_flags -fstack-protector-strong)
set(zen_optional_flags -fstack-clash-protection -fcf-protection)
if(WIN32)
  # Windows programs probe every large stack frame page by page already (___chkstk_ms), and
  # mingw-w64's GCC 12 fails with an internal error on the clash protection's unwind notes.
  list(REMOVE_ITEM zen_optional_flags -fstack-clash-protection)
endif()
foreach(flag IN LISTS zen_optional_flags)
  string(MAKE_C_IDENTIFIER "ZEN_HAS${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have})
    list(APPEND zen_hardening_flags ${flag})
  endif()
endforeach()
# Undefined first: a level given from outside (CPPFLAGS) is replaced, not redefined with a warning.
list(APPEND zen_hardening_flags -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
add_compile_options("$<${zen_hardened}:${zen_hardening_flags}>")
if(WIN32)
  # A Windows program has no RELRO; it asks for address space layout randomisation with high
  # entropy and for data execution prevention in its PE header instead.
  # The stack protector's runtime is a library of its own there (libssp), linked in whole.
  add_link_options(LINKER:--dynamicbase,--high-entropy-va,--nxcompat
    "$<${zen_hardened}:-fstack-protector-strong>")
else()
  add_link_options("$<${zen_hardened}:LINKER:-z,relro,-z,now>")
endif()

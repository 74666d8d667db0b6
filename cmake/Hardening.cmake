# Hardening of every build but the Debug one: stack protector, stack clash and control-flow
# protection, _FORTIFY_SOURCE, full RELRO with immediate binding, and position-independent
# executables. Release builds get it from here alone; the Debian package (built type None) gets
# Debian's flags as well, which are a subset of these. Debug builds are left be, since
# _FORTIFY_SOURCE needs the optimiser, and so are the sanitizer and fuzzing builds, whose own
# checks the fortified library calls would partly bypass.
if(ZEN_SANITIZE)
  return()
endif()
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(zen_hardened "$<NOT:$<CONFIG:Debug>>")
set(zen_hardening_flags -fstack-protector-strong)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "ZEN_HAS${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have})
    list(APPEND zen_hardening_flags ${flag})
  endif()
endforeach()
# Undefined first: a level given from outside (CPPFLAGS) is replaced, not redefined with a warning.
list(APPEND zen_hardening_flags -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
add_compile_options("$<${zen_hardened}:${zen_hardening_flags}>")
add_link_options("$<${zen_hardened}:LINKER:-z,relro,-z,now>")

# Every test belongs to one tier, a ctest label, so that a tier runs alone (ctest -L unit):
#   unit     the game's logic and the framework on the virtual clock, the layer rules, the
#            version, the shell scripts under ShellCheck; seconds
#   fuzz     the fuzz targets' regression corpus and seeds replayed
#   sdl      the SDL backend on SDL's dummy video and audio drivers
#   sim      the simulator's whole runs: golden traces, endings, determinism
#   window   the real program in a window on an Xvfb of its own
#   assets   the committed pictures, icon and sounds against their sources
#   package  the install into a prefix and the Debian package, built and checked
#   windows  the Windows build: its tests under Wine, and its installer under Wine on Xvfb
#   web      the browser build: its headless and framework tests under node, its site served
#            on 127.0.0.1 and played in headless Chromium
# ZEN_TEST_TIERS names the tiers a build runs; the tests of the others are registered and
# disabled, so that ctest lists them as not run (the package build leaves out the last four).
set(ZEN_TIERS unit fuzz sdl sim window assets package windows web)
set(ZEN_TEST_TIERS "${ZEN_TIERS}" CACHE STRING "The tiers of tests this build runs")
foreach(tier IN LISTS ZEN_TEST_TIERS)
  if(NOT tier IN_LIST ZEN_TIERS)
    message(FATAL_ERROR "ZEN_TEST_TIERS: no tier ${tier} (the tiers are ${ZEN_TIERS})")
  endif()
endforeach()

# zen_tier_properties(TIER OUT): in OUT, the test properties of a test of TIER.
function(zen_tier_properties tier out)
  if(NOT tier IN_LIST ZEN_TIERS)
    message(FATAL_ERROR "no tier ${tier} (the tiers are ${ZEN_TIERS})")
  endif()
  set(properties LABELS ${tier})
  if(NOT tier IN_LIST ZEN_TEST_TIERS)
    list(APPEND properties DISABLED TRUE)
  endif()
  set(${out} ${properties} PARENT_SCOPE)
endfunction()

# zen_tier(TEST TIER): puts the test in the tier.
function(zen_tier test tier)
  zen_tier_properties(${tier} properties)
  set_tests_properties(${test} PROPERTIES ${properties})
endfunction()

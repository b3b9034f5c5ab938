# Flags for the demo's own code and its tests. Asset tools do not use this: they run
# once at build time and need no sanitizer.
# -Wformat-security as Debian's package build makes it an error: a format that is not a
# literal and takes no arguments.
function(vemtra_product_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wformat-security)
  # Debug and sanitizer builds check OpenGL errors and matrix stacks after every frame.
  target_compile_definitions(${target} PRIVATE $<$<OR:$<CONFIG:Debug>,$<BOOL:${VEMTRA_SANITIZE}>>:VEMTRA_FRAME_CHECK>)
  if(VEMTRA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VEMTRA_FUZZ)
    # Coverage counters for libFuzzer; the fuzz targets link its driver.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Flags for build-time tools.
function(vemtra_tool_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wformat-security -O2)
endfunction()

set(CMAKE_SYSTEM_PROCESSOR i686)
include("${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake")

# SSE2 rounds as the 64-bit builds do, and can flush denormals. 32-bit Windows promises a stack aligned to 4 bytes only,
# so every function that needs more aligns it for itself, whichever way the host comes in.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")

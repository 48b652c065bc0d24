# Strips the debugging information from every program and DLL in a folder: MinGW's runtime and
# Qt come with theirs, three quarters of the deployed size.
# Usage: cmake -DSTRIP=strip -DDIR=folder -P strip.cmake
file(GLOB_RECURSE binaries ${DIR}/*.exe ${DIR}/*.dll)
foreach(binary ${binaries})
    execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

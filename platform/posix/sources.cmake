set(PLATFORM_SOURCES
    errno_status.cpp
    hidden_form.cpp
    native_path.cpp
    player_language.cpp
    posix_console.cpp
    posix_directory_listing.cpp
    posix_file_lock.cpp
    posix_file_streams.cpp
    posix_file_system.cpp
    posix_processes.cpp
    real_platform.cpp
    spawn.cpp
    standard_streams.cpp
    wildcard.cpp
    # The stand-in for the Windows command interpreter: what the programs' command lines and
    # the uninstaller's batch file ask of it.
    shell/batch_script.cpp
    shell/command_interpreter.cpp
    shell/command_words.cpp
    shell/shell_host.cpp)

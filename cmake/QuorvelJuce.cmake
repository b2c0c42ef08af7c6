# The JUCE modules, compiled once into one static, position-independent library with hidden
# visibility that every target links. Its settings reach the targets that link it, so every
# translation unit sees the framework configured alike.
add_library (quorvel_juce STATIC)

target_link_libraries (quorvel_juce
    PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_gui_extra
    PUBLIC
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        X11::X11
        ${CMAKE_DL_LIBS}
        pthread)

target_compile_definitions (quorvel_juce PUBLIC
    JUCE_PLUGINHOST_VST=1
    JUCE_PLUGINHOST_VST3=0
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_PLUGINHOST_LV2=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_STANDALONE_APPLICATION=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=0)

# The VST 2.4 headers JUCE's hosting includes: our records in front of Debian's fst. fst marks
# its undocumented corners with #warning, which GCC reports even from system headers and which
# must not fail builds that treat warnings as errors.
target_include_directories (quorvel_juce SYSTEM PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../vst2)
target_compile_options (quorvel_juce PUBLIC -Wno-cpp)

target_compile_definitions (quorvel_juce INTERFACE $<TARGET_PROPERTY:quorvel_juce,COMPILE_DEFINITIONS>)
target_include_directories (quorvel_juce SYSTEM INTERFACE $<TARGET_PROPERTY:quorvel_juce,INCLUDE_DIRECTORIES>)

# pelmoro_core: every source but main, as one static library that the
# application, the tests and the benchmarks link.
#
# JUCE's modules are linked PRIVATE here only, so their sources compile once,
# into this library. Their compile definitions and include folders are then
# re-exported as INTERFACE so that consumers can include JUCE headers without
# compiling the modules a second time.

set(PELMORO_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics
    juce_gui_basics juce_audio_basics juce_audio_devices)

file(GLOB_RECURSE PELMORO_CORE_SOURCES CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp"
     "${CMAKE_CURRENT_SOURCE_DIR}/src/*.h")
list(REMOVE_ITEM PELMORO_CORE_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/src/app/Main.cpp")

add_library(pelmoro_core STATIC ${PELMORO_CORE_SOURCES})
target_include_directories(pelmoro_core PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src")

set(PELMORO_JUCE_CONFIG
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_APPLICATION_NAME_STRING="Pelmoro"
    JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}"
    PELMORO_PRODUCT_NAME="Pelmoro"
    PELMORO_VERSION_STRING="${PROJECT_VERSION}")
if(PELMORO_BUILD_TESTS)
    # Failed assertions reach juce::Logger, where the test harness turns them
    # into test failures.
    list(APPEND PELMORO_JUCE_CONFIG JUCE_LOG_ASSERTIONS=1)
endif()
target_compile_definitions(pelmoro_core PUBLIC ${PELMORO_JUCE_CONFIG})

set(PELMORO_JUCE_TARGETS)
foreach(module IN LISTS PELMORO_JUCE_MODULES)
    list(APPEND PELMORO_JUCE_TARGETS juce::${module})
    target_compile_definitions(pelmoro_core INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
    target_include_directories(pelmoro_core INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
endforeach()

target_link_libraries(pelmoro_core
    PRIVATE
        ${PELMORO_JUCE_TARGETS}
        juce::juce_recommended_config_flags
    PUBLIC
        pelmoro_resources
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
target_include_directories(pelmoro_core PUBLIC
    $<TARGET_PROPERTY:pelmoro_resources,INTERFACE_INCLUDE_DIRECTORIES>)

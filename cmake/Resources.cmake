# Binary resources compiled into the program: the six fonts (taken from
# packages, never kept in the repository) and everything under resources/.

set(PELMORO_ROBOTO_DIR "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"
    CACHE PATH "Folder of Roboto-Regular.ttf and Roboto-Bold.ttf (fonts-roboto-unhinted)")
set(PELMORO_ROBOTO_MONO_DIR "${CMAKE_CURRENT_SOURCE_DIR}/node_modules/@expo-google-fonts/roboto-mono"
    CACHE PATH "Root of the npm package @expo-google-fonts/roboto-mono")
set(PELMORO_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu"
    CACHE PATH "Folder of DejaVuSans.ttf (fonts-dejavu-core)")

set(PELMORO_FONT_FILES
    "${PELMORO_ROBOTO_DIR}/Roboto-Bold.ttf"
    "${PELMORO_ROBOTO_DIR}/Roboto-Regular.ttf"
    "${PELMORO_ROBOTO_MONO_DIR}/700Bold/RobotoMono_700Bold.ttf"
    "${PELMORO_ROBOTO_MONO_DIR}/500Medium/RobotoMono_500Medium.ttf"
    "${PELMORO_ROBOTO_MONO_DIR}/400Regular/RobotoMono_400Regular.ttf"
    "${PELMORO_DEJAVU_DIR}/DejaVuSans.ttf")

foreach(font IN LISTS PELMORO_FONT_FILES)
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "Font file missing: ${font}\n"
                            "Run ./test.sh or ./run.sh once: they install the font packages.")
    endif()
endforeach()

file(GLOB_RECURSE PELMORO_RESOURCE_FILES CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_SOURCE_DIR}/resources/*.xml"
     "${CMAKE_CURRENT_SOURCE_DIR}/resources/*.svg")

juce_add_binary_data(pelmoro_resources
    NAMESPACE PelmoroBinaryData
    HEADER_NAME PelmoroBinaryData.h
    SOURCES ${PELMORO_FONT_FILES} ${PELMORO_RESOURCE_FILES})
set_target_properties(pelmoro_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)

# JUCE re-embeds the resources only when its list of input files is rewritten,
# which happens at configure time; so an edited resource must reconfigure.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PELMORO_RESOURCE_FILES})

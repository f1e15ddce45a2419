# Built-in images and the compiled resource collection "Zelto".
#
# The icons are kept as SVG text in resources/icons/ and rendered at build time, each at
# the one size it is shown at, into <build>/rc/Imag/. The collection file and the Help
# texts are copied beside them so that rcc reads everything from one tree.
#
# Include this file from the top-level CMakeLists.txt after find_package(Qt6 ...):
#   include(resources/icons.cmake)
# It sets ZELTO_QRC_CPP (the generated source to compile into the library) and defines
# the target zelto_resources, which produces it.

include_guard(GLOBAL)

find_package(Qt6 REQUIRED COMPONENTS Core Gui Svg)

set(_zelto_res_dir "${CMAKE_CURRENT_LIST_DIR}")
get_filename_component(_zelto_root "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
set(_zelto_rc_dir "${CMAKE_CURRENT_BINARY_DIR}/rc")

add_executable(zelto_iconbake "${_zelto_root}/tools/iconbake.cpp")
target_link_libraries(zelto_iconbake PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(zelto_iconbake PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
include(${_zelto_root}/cmake/warnings.cmake)
zelto_warnings(zelto_iconbake)

# name, width, height: the size each image is displayed at.
set(_zelto_images
    # control bar and grid frame buttons, size "M" (28 x 28 button, 25 x 25 icon)
    Zelto_exit 25 25          Zelto_file 25 25
    Zelto_help_enab 25 25     Zelto_help_disa 25 25
    Zelto_sett_enab 25 25     Zelto_sett_disa 25 25
    Zelto_info_enab 25 25     Zelto_info_disa 25 25
    Zelto_save_enab 25 25     Zelto_save_disa 25 25
    Zelto_edit_enab 25 25     Zelto_edit_disa 25 25
    Zelto_undo_enab 25 25     Zelto_undo_disa 25 25
    Zelto_goto_enab 25 25     Zelto_goto_disa 25 25
    Zelto_find_enab 25 25     Zelto_find_disa 25 25
    Zelto_clea 25 25
    Zelto_link_done 25 25     Zelto_link_none 25 25
    # control bar, size "L" (35 x 35 button, 32 x 32 icon)
    Zelto_roll_open 32 32     Zelto_roll_clos 32 32
    Zelto_upup 32 32          Zelto_down 32 32
    Zelto_dece 32 32          Zelto_acce 32 32
    Zelto_jump_back 32 32     Zelto_jump 32 32
    # control bar, size "R" (65 x 35 button, 62 x 32 icon): start / pause
    Zelto_play 62 32          Zelto_paus 62 32
    # 16 x 16: dialog buttons, grid marks, panel close cross, settings window buttons
    Zelto_okok 16 16          Zelto_canc 16 16
    Zelto_flag 16 16          Zelto_edit 16 16
    Zelto_flag_edit 16 16
    Zelto_info_goto 16 16     Zelto_cent 16 16
    Zelto_clos 16 16          Zelto_clos_over 16 16
    Zelto_chck_chck 16 16     Zelto_chck_unch 16 16
    Zelto_butY 16 16          Zelto_butN 16 16
    Zelto_xupx 16 16          Zelto_xdow 16 16
    Zelto_xlef 16 16          Zelto_xrig 16 16
    Zelto_hori_left 16 16     Zelto_hori_cent 16 16     Zelto_hori_righ 16 16
    Zelto_vert_topy 16 16     Zelto_vert_cent 16 16     Zelto_vert_bott 16 16
    Zelto_colo 16 16          Zelto_font 16 16          Zelto_test 16 16
    Zelto_sett_save 16 16     Zelto_sett_load 16 16     Zelto_base 16 16
    # spin box arrows: drawn inside the 9 x 7 up / down buttons
    Zelto_spin_upup 9 7       Zelto_spin_upup_disa 9 7
    Zelto_spin_down 9 7       Zelto_spin_down_disa 9 7
    # scroll bar arrows: the 12 px end pieces of the 10 px wide bars
    Zelto_scro_upup 10 12     Zelto_scro_down 10 12
    Zelto_scro_left 12 10     Zelto_scro_righ 12 10
    # pointers, hot spot in the centre
    Zelto_curV 11 11          Zelto_curH 11 11
    Zelto_size 11 11          Zelto_size_vert 11 11
    # start-up logo and the small logo (window icon, help page header)
    Zelto_logo 250 300
    zelto 64 64
)

set(_zelto_pngs)
set(_zelto_names)
list(LENGTH _zelto_images _zelto_count)
math(EXPR _zelto_last "${_zelto_count} - 1")
foreach(_i RANGE 0 ${_zelto_last} 3)
    math(EXPR _iw "${_i} + 1")
    math(EXPR _ih "${_i} + 2")
    list(GET _zelto_images ${_i} _name)
    list(GET _zelto_images ${_iw} _w)
    list(GET _zelto_images ${_ih} _h)
    set(_svg "${_zelto_res_dir}/icons/${_name}.svg")
    if(NOT EXISTS "${_svg}")
        message(FATAL_ERROR "icons.cmake: missing icon source ${_svg}")
    endif()
    list(APPEND _zelto_names "${_name}")
    set(_png "${_zelto_rc_dir}/Imag/${_name}.png")
    add_custom_command(
        OUTPUT "${_png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${_zelto_rc_dir}/Imag"
        COMMAND zelto_iconbake "${_svg}" "${_png}" ${_w} ${_h}
        DEPENDS "${_svg}" zelto_iconbake
        COMMENT "Rendering ${_name}.png (${_w} x ${_h})"
        VERBATIM)
    list(APPEND _zelto_pngs "${_png}")
endforeach()

# The collection must list exactly the rendered images: a forgotten entry would only show
# up as a blank icon at run time.
file(STRINGS "${_zelto_res_dir}/Zelto.qrc" _zelto_qrc_lines REGEX "<file>Imag/.*</file>")
set(_zelto_listed)
foreach(_line IN LISTS _zelto_qrc_lines)
    string(REGEX REPLACE ".*<file>Imag/(.*)\\.png</file>.*" "\\1" _name "${_line}")
    list(APPEND _zelto_listed "${_name}")
endforeach()
list(SORT _zelto_listed)
set(_zelto_sorted ${_zelto_names})
list(SORT _zelto_sorted)
if(NOT _zelto_listed STREQUAL _zelto_sorted)
    message(FATAL_ERROR "icons.cmake: the images in Zelto.qrc differ from the rendered list\n"
                        "  qrc:  ${_zelto_listed}\n  list: ${_zelto_sorted}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_zelto_res_dir}/Zelto.qrc")

# The collection file and the Help texts, copied so that rcc finds them next to the images.
set(_zelto_copies)
file(GLOB_RECURSE _zelto_help_files CONFIGURE_DEPENDS
     RELATIVE "${_zelto_res_dir}" "${_zelto_res_dir}/Help/*")
foreach(_rel Zelto.qrc ${_zelto_help_files})
    add_custom_command(
        OUTPUT "${_zelto_rc_dir}/${_rel}"
        COMMAND ${CMAKE_COMMAND} -E copy "${_zelto_res_dir}/${_rel}" "${_zelto_rc_dir}/${_rel}"
        DEPENDS "${_zelto_res_dir}/${_rel}"
        COMMENT "Copying resource ${_rel}"
        VERBATIM)
    list(APPEND _zelto_copies "${_zelto_rc_dir}/${_rel}")
endforeach()

set(ZELTO_QRC_CPP "${CMAKE_CURRENT_BINARY_DIR}/qrc_Zelto.cpp")
add_custom_command(
    OUTPUT "${ZELTO_QRC_CPP}"
    COMMAND $<TARGET_FILE:Qt6::rcc> --name Zelto -o "${ZELTO_QRC_CPP}" "${_zelto_rc_dir}/Zelto.qrc"
    DEPENDS ${_zelto_pngs} ${_zelto_copies} Qt6::rcc
    COMMENT "Compiling resource collection Zelto"
    VERBATIM)

# Lets a target defined in another directory wait for the generated source.
add_custom_target(zelto_resources DEPENDS "${ZELTO_QRC_CPP}")

# Fails when a file of the calculation includes a header of the windows, the drawing or the shell.
# The calculation's include root is src/calc, so a project header outside it does not resolve
# anyway; Qt's Gui and Widgets headers do resolve through Qt's common include folder, hence this
# check. Run by the build before the calculation library compiles (-DROOT=src/calc -DSTAMP=file).
file(GLOB_RECURSE files "${ROOT}/*.h" "${ROOT}/*.cpp")
set(found "")
foreach(file ${files})
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "Qt(Gui|Widgets|PrintSupport|Svg)/|<Q(Widget|Application|GuiApplication|Painter|Image|Pixmap|Color|Font|Pen|Brush|LineEdit|Label|CheckBox|Dialog|PushButton)>|\"(shell|reports|requests|main)/")
      string(APPEND found "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The calculation must not include windows, drawing or the shell:${found}")
endif()
file(WRITE "${STAMP}" "ok\n")

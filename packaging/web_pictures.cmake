# Writes the pictures of the game's web pages into OUT from the build's own
# pictures (PICTURES) and ID renders (IDS): a scene, its ID render, a journal
# page, the launcher, and the screenshot (the first scene where the game
# window shows it, at twice its size, on black). Only what is older than its
# source is written again.
#   cmake -DPICTURES=... -DIDS=... -DOUT=... -P web_pictures.cmake
file(MAKE_DIRECTORY ${OUT})

function(copy_if_newer from to)
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "web_pictures: ${from} is missing")
  endif()
  if(${from} IS_NEWER_THAN ${to})
    file(COPY_FILE ${from} ${to})
  endif()
endfunction()

copy_if_newer(${PICTURES}/VASKARSTART1.jpg ${OUT}/scene.jpg)
copy_if_newer(${IDS}/VASKARLIBRARY.png ${OUT}/scene-ids.png)
copy_if_newer(${PICTURES}/VASKARLIBRARY.jpg ${OUT}/scene-lit.jpg)
copy_if_newer(${PICTURES}/JOURNAL11.jpg ${OUT}/journal-page.jpg)
copy_if_newer(${PICTURES}/LAUNCHER.png ${OUT}/launcher.png)

# The game window is 635 x 420 pixels; a 360 x 270 scene sits centred
# across, 250 twips above the middle: at 137, 58.
if(${PICTURES}/VASKARSTART1.jpg IS_NEWER_THAN ${OUT}/screenshot.png)
  execute_process(
    COMMAND convert -size 635x420 xc:black ${PICTURES}/VASKARSTART1.jpg -geometry +137+58 -composite
            -filter point -resize 200% -strip ${OUT}/screenshot.png
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE ${OUT}/screenshot.png)
    message(FATAL_ERROR "web_pictures: convert failed (${status})")
  endif()
endif()

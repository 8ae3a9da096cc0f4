# OpenCV's core, imgproc, objdetect, photo and dnn modules as imported targets Kadelo::OpenCV_<module>.
# Debian's per-module -dev packages ship neither a pkg-config file nor OpenCV's CMake package
# (only libopencv-dev does, and it drags in highgui with a second Qt), so headers and libraries
# are found directly. Imported include folders are system includes: our warnings stay ours.
find_path(KADELO_OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)

set(_kadelo_opencv_deps_core "")
set(_kadelo_opencv_deps_imgproc Kadelo::OpenCV_core)
set(_kadelo_opencv_deps_objdetect Kadelo::OpenCV_imgproc Kadelo::OpenCV_core)
set(_kadelo_opencv_deps_photo Kadelo::OpenCV_imgproc Kadelo::OpenCV_core)
set(_kadelo_opencv_deps_dnn Kadelo::OpenCV_imgproc Kadelo::OpenCV_core)

foreach(module core imgproc objdetect photo dnn)
  find_library(KADELO_OPENCV_${module}_LIBRARY NAMES opencv_${module} REQUIRED)
  add_library(Kadelo::OpenCV_${module} SHARED IMPORTED)
  set_target_properties(Kadelo::OpenCV_${module} PROPERTIES
    IMPORTED_LOCATION "${KADELO_OPENCV_${module}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${KADELO_OPENCV_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${_kadelo_opencv_deps_${module}}")
endforeach()

# The Haar cascades of Debian's opencv-data, read at run time by the face finder.
set(KADELO_OPENCV_CASCADES_DIR "/usr/share/opencv4/haarcascades" CACHE PATH
    "Folder holding OpenCV's Haar cascade files")

/* One picture the plug-in's toolkit asked for, as it reports it to a host
   that watches the drawing (the stand-in simulator exports
   `zoltair_picture_asked`; the simulator does not, and nothing is reported).
   Reported at each attempt to load a file: the path as asked for, and
   whether a picture the toolkit can load lies there. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*ZoltairPictureAskedFn)(const char* path, int found);

#ifdef __cplusplus
}
#endif

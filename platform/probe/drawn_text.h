/* One text the plug-in's toolkit drew, as it reports it to a host that
   watches the drawing (the stand-in simulator exports `zoltair_text_drawn`;
   the simulator does not, and nothing is reported). Both sides build this
   record from this header. Boxes are in drawing coordinates (global boxels,
   y up), each as left, bottom, right, top. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

struct ZoltairDrawnText {
    const char* text;     /* the text as the caller gave it */
    const char* rows;     /* the rows as drawn, "\n" between rows */
    const char* element;  /* the drawing element's name; "" when unnamed or none */
    int layer;            /* within the window, higher covers lower */
    int wrap;             /* the caller asked for rows wrapped at the place's width */
    float box[4];         /* the drawn glyphs */
    float place[4];       /* the place the caller gave the text */
    float owner[4];       /* the drawing element's own box; all 0 when none */
};

typedef void (*ZoltairTextDrawnFn)(const struct ZoltairDrawnText* text);

#ifdef __cplusplus
}
#endif

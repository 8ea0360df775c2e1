// How a snapshot draws an indicator flag under what its frame holds (the
// icon, the labels and buttons, drawn as the toolkit's widgets): the
// connection line from the anchor's pixel to the frame, a dot on the anchor,
// and the frame itself, ringed in orange while the mouse is over it.
#pragma once

#include <cairo.h>

class ZelVidWidget;

// Nothing for a widget that is not a shown flag. height: the viewer's, for
// turning viewer pixels (y up) into the picture's rows.
void ZelSandboxDrawFlagFrame(cairo_t* cr, double height, ZelVidWidget* widget);

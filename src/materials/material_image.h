#pragma once
// A material's image on the canvas, drawn when it is needed rather than at
// every render. Asking for a render takes what the render reads, so the image
// drawn later has the pixels it would have had if drawn at once; a render that
// would draw nothing leaves the image as it was, as it always has.
#include <QImage>

struct Tobj;
struct RenderContext;

// Asks for a render of m under ctx. A dynamic border's content, which
// rendering rewrites, is rewritten at once.
void askRender(Tobj& m, const RenderContext& ctx);

// m's image with every render asked for drawn.
const QImage& drawnImage(const Tobj& m);

// Lets go of the pixels of m's image when they can be drawn again exactly
// (any kind but a picture, whose file may change); drawnImage draws them anew.
void releaseImage(const Tobj& m);

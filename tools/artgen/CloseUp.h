// SPDX-License-Identifier: MIT
// The customer seen close up, for the spa, lipstick and hair colour stations: a big face whose
// features sit where each station's layout puts them. Positions are in picture pixels (y down).
#pragma once

#include "Canvas.h"

struct CloseFace {
    Colour skin, hair, eyes;
    double cx, cy, rx, ry;     // the face oval
    double eyeY, eyeGap, eyeW; // eye centres at cx +- eyeGap / 2; eye width
    double eyeCx = -1;         // eyes centred on this x when set (else cx)
    double noseX = -1, noseY;  // the nose (x defaults to cx)
    double mouthX = -1, mouthY, mouthW;
};

void drawNeckAndShoulders(Canvas& c, const CloseFace& f, const Colour& cloth);
void drawFaceSkin(Canvas& c, const CloseFace& f);
// openness: 0 open, 1 half shut, 2 shut
void drawCloseEyes(Canvas& c, const CloseFace& f, int openness);
void drawCloseBrows(Canvas& c, const CloseFace& f);
// One brow's arc (side -1 on the picture's left, 1 on its right) as a new path, not painted.
void closeBrowPath(Canvas& k, const CloseFace& f, double side);
void drawCloseNose(Canvas& c, const CloseFace& f);
// mood: 0 smile, 1 grin, 2 "o", 3 small smile
void drawCloseMouth(Canvas& c, const CloseFace& f, int mood, const Colour& lips);
void drawCloseCheeks(Canvas& c, const CloseFace& f);
// A towel wrapped round the head like a turban, over the top of the face oval.
void drawTurban(Canvas& c, double cx, double top, double w, double h, const Colour& colour);
// The turban's outline alone (a path, not painted), for pictures that must leave it free.
void turbanPath(Canvas& k, double cx, double top, double w, double h);

// A red spot filling the picture.
void drawPimple(Canvas& c);
// Spot remover n: a tube whose nozzle is at the top (under the finger), in a 70 x 180 box.
void drawRemover(Canvas& c, int n);

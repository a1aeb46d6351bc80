// SPDX-License-Identifier: MIT
// The cartoon women of the game: the five customers and the salon's hostess on the title
// screen. One drawing, varied by the person's skin, hair, style and clothes.
#pragma once

#include "Canvas.h"

enum class HairStyle { LONG_BANGS, CURLY_PUFFS, PONYTAIL, BOB, SPACE_BUNS, WAVY_LONG };
// STANDING with the arms at her sides; SITTING (front view, on a seat at frame y kSeatY, the hands
// in her lap); WAVING (standing, her left hand raised).
enum class Pose { STANDING, SITTING, WAVING };

struct Person {
    Colour skin, hair, dress, dressTrim, eyes, shoes;
    HairStyle style;
    bool apron = false; // the hostess wears the salon's apron
    bool model = false; // the dress-up model: a plain slip and bare feet, dressed by separate pictures
    Pose pose = Pose::STANDING;
};

// In drawPerson's 200-high frame: where a sitting figure's seat is.
inline constexpr double kSeatY = 128;

// Person n: 1 to 5 are the customers, 0 the hostess.
Person person(int n);

// Draws the standing figure with its top centre at (cx, top), height h (width about h / 2).
void drawPerson(Canvas& c, const Person& p, double cx, double top, double h);

// The dress-up pieces, drawn in the same frame as drawPerson (same cx, top, h), so that pictures of
// the same size line up with the model: dress n (1 to 7), shoes, necklace, earrings, bracelet.
enum class Piece { DRESS, SHOES, NECKLACE, EARRINGS, BRACELET };
void drawPiece(Canvas& c, Piece piece, int n, double cx, double top, double h);

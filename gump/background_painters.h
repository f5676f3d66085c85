#pragma once
// The painters that build window and control backgrounds from consecutive gump art pieces into a
// frame bitmap. For a nine-piece frame with first id n: n top-left, n+1 top edge, n+2 top-right,
// n+3 left edge, n+4 centre, n+5 right edge, n+6 bottom-left, n+7 bottom edge, n+8 bottom-right,
// and the decoration pairs n+11/12 (top), n+13/14 (left), n+15/16 (right), n+17/18 (bottom).
// A three-piece bar is n, n+1, n+2; a row highlight's cap masks n and n+1; a scroll background
// n (top), n+1..n+k (middle pieces in turn) and n+k+1 (bottom). The painters only paint over the
// bitmap; pieces are drawn transparently unless told otherwise, and nothing outside a run's
// rectangle is touched.
#include "gump/frame_bitmap.h"

void TileArtOverBitmap(int artId, FrameBitmap* bitmap);
void DrawFrameBitmap(int firstArt, FrameBitmap* bitmap, bool noDecorations);
void DrawFrameRect(int x, int y, int width, int height, int firstArt, FrameBitmap* bitmap, bool noDecorations);
void TileArtInRect(int x, int y, int width, int height, int artId, FrameBitmap* bitmap);
void DrawThreePieceBar(int firstArt, FrameBitmap* bitmap);
void HighlightMaskedRow(int x, int y, int width, int firstArt, FrameBitmap* bitmap);
void DrawScrollBackground(int firstArt, int middlePieces, FrameBitmap* bitmap, int topOffset, int bottomMargin);

// A decoration's partner is drawn again at most this many times before it goes to the far end of
// its edge (a frame just wide enough may leave chance little room to place it apart).
constexpr int kDecorationPlacementTries = 64;

#pragma once
// A sprite that shows one cell of a picture sheet chosen by picture number
// (cells counted row by row from the top-left cell, number 0), optionally
// mirrored. Every character, digit and icon of the game is drawn with one.

#include <string>

#include "engine/Sprite.h"

class MySprite : public engine::Sprite {
public:
    static MySprite* create(const std::string& file, int cellWidth, int cellHeight, int columns,
                            float scale);
    // For picture batches, whose sprites must all share the batch's texture.
    static MySprite* createWithTexture(engine::Texture2D* texture, int cellWidth, int cellHeight,
                                       int columns, float scale);

    // Shows cell n; answers false, changing nothing, when n is already shown
    // (called for every entity sprite every frame).
    bool setPicNo(int n);
    int getPicNo() const { return nowPicNo; }

    void setLeft(bool left);
    bool isLeft() const { return leftFlg; }

    int getCellWidth() const { return cellWidth; }
    int getCellHeight() const { return cellHeight; }
    int getColumns() const { return columns; }

    MySprite() = default;

private:
    bool initCells(int cellWidth, int cellHeight, int columns, float scale);

    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 1;
    int nowPicNo = -1;
    bool leftFlg = false;
};

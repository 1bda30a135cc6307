/*
 * Shows one cell at a time from a sheet of equally sized pictures. Both factories run initCells
 * once the texture is there and return an autoreleased sprite, or null when initialisation fails.
 * setPicNo then chooses the cell, which initCells leaves open.
 */
#include "util/MySprite.h"

#include "engine/Log.h"
#include "engine/Texture2D.h"

MySprite* MySprite::create(const std::string& file, int cellWidth, int cellHeight, int columns,
                           float scale) {
    MySprite* sprite = new MySprite();
    if (sprite->initWithFile(file) && sprite->initCells(cellWidth, cellHeight, columns, scale)) {
        sprite->autorelease();
        return sprite;
    }
    // Not autoreleased yet, so it is deleted directly.
    delete sprite;
    return nullptr;
}

MySprite* MySprite::createWithTexture(engine::Texture2D* texture, int cellWidth, int cellHeight,
                                      int columns, float scale) {
    MySprite* sprite = new MySprite();
    if (sprite->initWithTexture(texture) &&
        sprite->initCells(cellWidth, cellHeight, columns, scale)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool MySprite::initCells(int cellWidth_, int cellHeight_, int columns_, float scale) {
    cellWidth = cellWidth_;
    cellHeight = cellHeight_;
    // A sheet with no columns would make every picture number divide by zero.
    columns = columns_ > 0 ? columns_ : 1;
    // -1 matches no valid number, so the first setPicNo, even for picture 0, sets the rect.
    nowPicNo = -1;
    leftFlg = false;
    // Pixel art is scaled up without smoothing.
    if (engine::Texture2D* texture = getTexture()) texture->setAliasTexParameters();
    setScale(scale);
    return true;
}

bool MySprite::setPicNo(int n) {
    if (n < 0) {
        // It would cut the cell from left of or above the sheet.
        engine::logLine("MySprite: picture number %d is below 0; showing picture 0.", n);
        n = 0;
    }
    // False means the picture was already showing and nothing was done.
    if (n == nowPicNo) return false;
    nowPicNo = n;
    const int column = n % columns;
    const int row = n / columns;
    // With 3 columns of 16 by 16 cells, picture 5 is column 2, row 1, cut at (32, 16).
    setTextureRect(engine::Rect(static_cast<float>(cellWidth * column),
                                static_cast<float>(row * cellHeight), static_cast<float>(cellWidth),
                                static_cast<float>(cellHeight)));
    return true;
}

void MySprite::setLeft(bool left) {
    setFlipX(left);
    leftFlg = left;
}

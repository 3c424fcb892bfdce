#pragma once
// Shapes that one routine fills and outlines the same way, over the client's point array.
#include <QRectF>
#include <QRegion>

class QBrush;

namespace viewer {

struct ClientData;

class Shape {
public:
    explicit Shape(ClientData* client) : client_(client) {}
    ClientData* getClientData() const { return client_; }
    virtual void drawSolid(const QBrush* brush) = 0;
    // With the painter's pen and no brush.
    virtual void drawOutline() = 0;

protected:
    ~Shape() = default;

private:
    ClientData* client_;
};

// count points of the client's array from index 0.
class PolygonShape final : public Shape {
public:
    PolygonShape(ClientData* client, int count) : Shape(client), count_(count) {}
    void drawSolid(const QBrush* brush) override;
    void drawOutline() override;

private:
    int count_;
};

// Covers the same width x height pixels filled and outlined.
class RectangleShape final : public Shape {
public:
    RectangleShape(ClientData* client, int x, int y, int w, int h) : Shape(client), x_(x), y_(y), w_(w), h_(h) {}
    void drawSolid(const QBrush* brush) override;
    void drawOutline() override;

private:
    int x_, y_, w_, h_;
};

// Edge flags: 0 invisible, 1 visible, 2 close invisible, 3 close visible.
class SimplePolygonSetShape final : public Shape {
public:
    SimplePolygonSetShape(ClientData* client, int count, const int* flags)
        : Shape(client), count_(count), flags_(flags)
    {
    }
    void drawSolid(const QBrush* brush) override;
    void drawOutline() override;

private:
    int count_;
    const int* flags_;
};

class ComplexPolygonSetShape final : public Shape {
public:
    ComplexPolygonSetShape(ClientData* client, int count, const QRegion* region, const int* flags)
        : Shape(client), count_(count), region_(region), flags_(flags)
    {
    }
    void drawSolid(const QBrush* brush) override;
    void drawOutline() override;

private:
    int count_;
    const QRegion* region_;
    const int* flags_;
};

class CircleShape final : public Shape {
public:
    CircleShape(ClientData* client, int x, int y, int w, int h) : Shape(client), x_(x), y_(y), w_(w), h_(h) {}
    void drawSolid(const QBrush* brush) override;
    void drawOutline() override;

private:
    int x_, y_, w_, h_;
};

// A chord for closure 1, else a pie; angles in sixteenths of a degree.
class ClosedArcShape final : public Shape {
public:
    ClosedArcShape(ClientData* client, int x, int y, int w, int h, int start, int span, int closure)
        : Shape(client), x_(x), y_(y), w_(w), h_(h), start_(start), span_(span), closure_(closure)
    {
    }
    void drawSolid(const QBrush* brush) override;
    void drawOutline() override;

private:
    void draw(const QRectF& box);
    int x_, y_, w_, h_, start_, span_, closure_;
};

}  // namespace viewer

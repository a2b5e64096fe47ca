#pragma once
// Small value types shared by the scene, widgets, tweens and renderers.
// Canvas units, y up, origin at the centre of the parent.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>

namespace vl {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Component-wise product, used for scales.
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // "#RRGGBB" or "#RRGGBBAA" (leading '#' optional); nullopt when malformed.
    static std::optional<Color> FromHtml(std::string_view s);
    // "#RRGGBB", or "#RRGGBBAA" when alpha is not 1.
    std::string ToHtml() const;
};

// Axis-aligned rectangle in canvas units: centre and size.
struct Rect {
    Vec2 center;
    Vec2 size;
    constexpr float left() const { return center.x - size.x / 2; }
    constexpr float right() const { return center.x + size.x / 2; }
    constexpr float bottom() const { return center.y - size.y / 2; }
    constexpr float top() const { return center.y + size.y / 2; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top();
    }
    // The overlap of two rectangles (zero size when they do not meet).
    Rect Intersect(const Rect& o) const;
};

}  // namespace vl

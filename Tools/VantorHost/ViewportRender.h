#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tessaly/AnimationState.h"
#include "Tessaly/ImageBuffer.h"

// What the engine's viewport would show: a small frame shaded by where the camera is, in the
// BGRA order the media capture hands over.
class ViewportRender
{
public:
    static constexpr uint16_t Width = 320;
    static constexpr uint16_t Height = 180;

    const Tessaly::ImageBuffer& Render(const Tessaly::AnimationState& camera)
    {
        const auto shade = static_cast<uint8_t>(static_cast<int>(camera.Position.x) & 0xff);
        for (size_t i = 0; i < pixels.size(); i += 4)
        {
            pixels[i] = shade;
            pixels[i + 1] = static_cast<uint8_t>(i / 4 / Width);
            pixels[i + 2] = 128;
            pixels[i + 3] = 255;
        }
        image.Data = pixels.data();
        image.Width = Width;
        image.Height = Height;
        image.Format = Tessaly::ImageFormat::BGRA;
        return image;
    }

private:
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(Width) * Height * 4);
    Tessaly::ImageBuffer image;
};

// SPDX-License-Identifier: MIT
#include "engine/Files.h"
#include "engine/Textures.h"
#include "textures/Premultiply.h"
#include "textures/TextureAtlas.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Ptr<Texture2D> TextureCache::addImage(const std::string& pictureName) {
    if (auto it = textures_.find(pictureName); it != textures_.end()) return it->second;
    std::string path = FileUtils::instance().fullPathForFilename(pictureName);
    if (path.empty()) {
        log("TextureCache: cannot load picture \"%s\": not found on the search paths", pictureName.c_str());
        return nullptr;
    }
    if (auto ahead = pending_.find(pictureName); ahead != pending_.end()) {
        std::optional<Image> decoded = ahead->second.image.get();
        const bool samePath = ahead->second.path == path;
        pending_.erase(ahead);
        if (decoded && samePath) {
            if (Ptr<Texture2D> texture = makeTexture(std::move(*decoded), path)) {
                textures_[pictureName] = texture;
                return texture;
            }
        }
    }
    std::string why;
    auto image = Image::loadPng(path, &why);
    if (!image) {
        log("TextureCache: cannot load picture \"%s\" (%s): %s", pictureName.c_str(), path.c_str(),
            why.c_str());
        return nullptr;
    }
    premultiplyInPlace(*image);
    Ptr<Texture2D> texture = makeTexture(std::move(*image), path);
    if (!texture) {
        log("TextureCache: cannot make a texture of \"%s\" (%s)", pictureName.c_str(), path.c_str());
        return nullptr;
    }
    textures_[pictureName] = texture;
    return texture;
}

Ptr<Texture2D> TextureCache::makeTexture(Image&& premultiplied, const std::string& path) const {
    if (sharesPages_)
        if (Ptr<Texture2D> shared = TextureAtlas::add(premultiplied, path)) return shared;
    return Texture2D::createWithPremultipliedImage(std::move(premultiplied), path);
}

void TextureCache::prefetch(const std::vector<std::string>& pictureNames) {
    for (const std::string& name : pictureNames) {
        if (textures_.count(name) || pending_.count(name)) continue;
        std::string path = FileUtils::instance().fullPathForFilename(name);
        if (path.empty()) continue; // addImage will say so
        // The thread touches nothing shared: it reads its file and works on its own pixels.
        std::future<std::optional<Image>> image = std::async(std::launch::async, [path] {
            std::optional<Image> decoded = Image::loadPng(path, nullptr);
            if (decoded) premultiplyInPlace(*decoded);
            return decoded;
        });
        pending_[name] = Pending{std::move(path), std::move(image)};
    }
}

Ptr<Texture2D> TextureCache::textureForKey(const std::string& pictureName) const {
    auto it = textures_.find(pictureName);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    pending_.clear(); // waits for any decode still going
}

size_t TextureCache::getTotalBytes() const {
    size_t total = 0;
    for (const auto& [name, texture] : textures_)
        total += texture->getByteSize();
    return total;
}

void TextureCache::dumpCachedTextureInfo() const {
    for (const auto& [name, texture] : textures_) {
        // One reference is the cache's own.
        log("TextureCache: \"%s\" rc=%d id=%u %d x %d = %zu KB", name.c_str(),
            texture->getReferenceCount() - 1, texture->getName(), texture->getPixelsWide(),
            texture->getPixelsHigh(), texture->getByteSize() / 1024);
    }
    size_t total = getTotalBytes();
    log("TextureCache: %zu textures, %zu bytes (%.2f MB)", textures_.size(), total,
        double(total) / (1024.0 * 1024.0));
}

} // namespace engine

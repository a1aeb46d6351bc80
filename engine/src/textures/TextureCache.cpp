// SPDX-License-Identifier: MIT
#include "engine/Files.h"
#include "engine/Textures.h"
#include "textures/Premultiply.h"
#include "textures/TextureAtlas.h"

#include <functional>
#include <future>
#include <system_error>

namespace engine {

// Loads pictures by name and hands out the same texture on later requests. prefetch resolves the
// paths and has worker threads read and premultiply the files, leaving a future for each in
// pending_; addImage collects that future or loads the file itself, then makes the texture on the
// calling thread. The maps have no lock, so calls must come from one thread, while the workers
// touch only their own path and promise. Starter threads are joined when the last pending picture
// is collected, when everything is removed and on destruction.
TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    // Destroying a std::thread that is still joinable ends the program, so the starters are joined
    // before the members go.
    joinDecodeStarters();
}

void TextureCache::joinDecodeStarters() {
    for (std::thread& starter : decodeStarters_)
        starter.join();
    decodeStarters_.clear();
}

Ptr<Texture2D> TextureCache::addImage(const std::string& pictureName) {
    if (auto it = textures_.find(pictureName); it != textures_.end()) return it->second;
    std::string path = FileUtils::instance().fullPathForFilename(pictureName);
    if (path.empty()) {
        log("TextureCache: cannot load picture \"%s\": not found on the search paths", pictureName.c_str());
        return nullptr;
    }
    if (auto ahead = pending_.find(pictureName); ahead != pending_.end()) {
        // Waits for this picture's decode if it is still running. A future gives its value once,
        // so the entry is erased right after.
        std::optional<Image> decoded = ahead->second.image.get();
        const bool samePath = ahead->second.path == path;
        pending_.erase(ahead);
        if (pending_.empty()) joinDecodeStarters(); // every decode has ended: their starters too
        // If the search paths now lead to another file, the decoded pixels are dropped. A failed
        // decode also falls through to the load below, which logs the reason.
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
    // add only reads the image, so when it returns null, as for a picture over 256 pixels a side,
    // the pixels are still there to be moved below.
    if (sharesPages_)
        if (Ptr<Texture2D> shared = TextureAtlas::add(premultiplied, path)) return shared;
    return Texture2D::createWithPremultipliedImage(std::move(premultiplied), path);
}

namespace {

using Decoded = std::promise<std::optional<Image>>;

// Reads one file and premultiplies its pixels; touches nothing shared.
void decodeInto(const std::string& path, Decoded& decoded) {
    // An exception escaping a thread would end the program; the promise carries it to whoever
    // calls get.
    try {
        std::optional<Image> image = Image::loadPng(path, nullptr);
        if (image) premultiplyInPlace(*image);
        decoded.set_value(std::move(image));
    } catch (...) {
        decoded.set_exception(std::current_exception());
    }
}

} // namespace

void TextureCache::prefetch(const std::vector<std::string>& pictureNames) {
    std::vector<std::pair<std::string, Decoded>> work;
    for (const std::string& name : pictureNames) {
        // A name listed twice is skipped the second time, as its first pass has already put it in
        // pending_.
        if (textures_.count(name) || pending_.count(name)) continue;
        std::string path = FileUtils::instance().fullPathForFilename(name);
        if (path.empty()) continue; // addImage will say so
        Decoded decoded;
        // The future is taken before the promise is moved into work, and path is copied here
        // because the next line moves it away.
        pending_[name] = Pending{path, decoded.get_future()};
        work.emplace_back(std::move(path), std::move(decoded));
    }
    if (work.empty()) return;
    // Starting a thread costs its starter a stack's mapping, and at launch the starter is the
    // thread that goes on to load and set up the GL driver: it starts only this one.
    decodeStarters_.emplace_back([work = std::move(work)]() mutable {
        std::vector<std::thread> decoders;
        decoders.reserve(work.size());
        for (auto& [path, decoded] : work) {
            try {
                // The references stay good because the closure owns work and joins every decoder
                // before it ends.
                decoders.emplace_back(decodeInto, std::cref(path), std::ref(decoded));
            } catch (const std::system_error&) {
                decodeInto(path, decoded); // no thread to be had: decoded here, in turn
            }
        }
        for (std::thread& decoder : decoders)
            decoder.join();
    });
}

Ptr<Texture2D> TextureCache::textureForKey(const std::string& pictureName) const {
    auto it = textures_.find(pictureName);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Only the cache's own reference is left. Erasing a picture that sits on a page also gives
        // its box back.
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    // Dropping a future does not stop its decode: the promise lives in the starter's closure,
    // hence the join.
    pending_.clear();
    joinDecodeStarters(); // waits for any decode still going
}

size_t TextureCache::getTotalBytes() const {
    size_t total = 0;
    // Pages are not entries here; the sum runs over the pictures only.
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

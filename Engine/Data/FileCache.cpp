#include "Engine/Data/FileCache.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "Engine/Core/AssetPaths.h"

namespace eng {
namespace {

/// Parsed files and the object sources inside them, kept for the whole run: loaded objects
/// point at their sources, and templates are instantiated from them again and again.
struct Cache {
    struct File {
        std::string path;
        Json root;
        std::deque<TemplateSource> sources;  // stable addresses
        std::map<const Json*, const TemplateSource*> byNode;
        /// The one source record of a node: instantiating a template again and again must
        /// not grow the cache.
        const TemplateSource* SourceOf(const Json& node, const std::string& name) {
            auto [it, added] = byNode.try_emplace(&node, nullptr);
            if (added) {
                sources.push_back({name, path, &node});
                it->second = &sources.back();
            }
            return it->second;
        }
    };
    std::map<std::string, std::unique_ptr<File>, std::less<>> files;
    std::map<std::string, std::string, std::less<>> templateIndex;  // name -> path
    bool indexed = false;
    std::map<std::string, const TemplateSource*, std::less<>> templates;

    /// The line (from 1) of the byte at `offset`, counted from 1 as nlohmann counts.
    static size_t LineAt(const std::string& text, size_t offset) {
        size_t line = 1;
        for (size_t i = 0; i < text.size() && i < offset; ++i)
            if (text[i] == '\n') ++line;
        return line;
    }

    static Cache& Get() {
        static Cache c;
        return c;
    }

    File* Parse(const std::string& path, const std::string& text, std::string& error) {
        auto f = std::make_unique<File>();
        f->path = path;
        try {
            f->root = Json::parse(text);
        } catch (const Json::parse_error& e) {
            // nlohmann reports a byte offset; turn it into a line for the reader.
            std::string what = e.what();
            auto pos = what.find("parse error");
            error = path + ":" + std::to_string(LineAt(text, e.byte)) + ": not valid JSON (" +
                    (pos != std::string::npos ? what.substr(pos) : what) + ")";
            return nullptr;
        } catch (const Json::exception& e) {
            // A number too large for a double ("1e999"): reported with the number but no offset,
            // so the line is where that number first appears.
            std::string what = e.what();
            auto pos = what.find("number overflow");
            std::string line;
            if (size_t open = what.find('\''), close = what.rfind('\''); open != std::string::npos && close > open + 1)
                if (size_t at = text.find(what.substr(open + 1, close - open - 1)); at != std::string::npos)
                    line = ":" + std::to_string(LineAt(text, at + 1));
            error = path + line + ": not valid JSON (" + (pos != std::string::npos ? what.substr(pos) : what) + ")";
            return nullptr;
        }
        File* raw = f.get();
        files[path] = std::move(f);
        return raw;
    }

    File* Load(const std::string& path, std::string& error) {
        if (auto it = files.find(path); it != files.end()) return it->second.get();
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path + ": cannot open file";
            return nullptr;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        return Parse(path, ss.str(), error);
    }

    void Index() {
        if (indexed) return;
        indexed = true;
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path dir = AssetPaths::Resolve("Prefabs");
        if (!fs::is_directory(dir, ec)) return;
        for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            std::string file = it->path().filename().string();
            const std::string suffix = ".prefab.json";
            if (file.size() > suffix.size() && file.ends_with(suffix))
                templateIndex[file.substr(0, file.size() - suffix.size())] = it->path().string();
        }
    }
};

}  // namespace

const Json* FileCache::Load(const std::string& path, std::string& error) {
    Cache::File* f = Cache::Get().Load(path, error);
    return f ? &f->root : nullptr;
}

const Json* FileCache::ParseText(const std::string& label, const std::string& text, std::string& error) {
    auto& cache = Cache::Get();
    cache.files.erase(label);
    Cache::File* f = cache.Parse(label, text, error);
    return f ? &f->root : nullptr;
}

const TemplateSource* FileCache::SourceFor(const std::string& file, const Json& node, const std::string& name) {
    auto& cache = Cache::Get();
    auto it = cache.files.find(file);
    if (it == cache.files.end()) return nullptr;
    return it->second->SourceOf(node, name);
}

const TemplateSource* FileCache::FindTemplate(std::string_view name, std::string& error) {
    auto& cache = Cache::Get();
    if (auto it = cache.templates.find(name); it != cache.templates.end()) return it->second;
    cache.Index();
    auto idx = cache.templateIndex.find(name);
    if (idx == cache.templateIndex.end()) {
        error = "no template named '" + std::string(name) + "' (looked for " + std::string(name) +
                ".prefab.json under " + AssetPaths::Resolve("Prefabs") + ")";
        return nullptr;
    }
    Cache::File* f = cache.Load(idx->second, error);
    if (!f) return nullptr;
    if (!f->root.is_object()) {
        error = idx->second + ": a template file holds one object {\"name\": ..., \"components\": [...]}";
        return nullptr;
    }
    const TemplateSource* s = f->SourceOf(f->root, std::string(name));
    cache.templates[std::string(name)] = s;
    return s;
}

const TemplateSource* FileCache::AddTemplateFromText(const std::string& name, const std::string& text,
                                                     std::string& error) {
    auto& cache = Cache::Get();
    std::string label = "<template " + name + ">";
    cache.files.erase(label);
    cache.templates.erase(name);
    Cache::File* f = cache.Parse(label, text, error);
    if (!f) return nullptr;
    const TemplateSource* s = f->SourceOf(f->root, name);
    cache.templates[name] = s;
    return s;
}

void FileCache::Clear() {
    auto& cache = Cache::Get();
    // Sources of live objects would dangle: only tests call this, between worlds.
    cache.files.clear();
    cache.templates.clear();
    cache.templateIndex.clear();
    cache.indexed = false;
}

std::vector<std::string> FileCache::TemplateNames() {
    auto& cache = Cache::Get();
    cache.Index();
    std::vector<std::string> out;
    for (auto& [name, path] : cache.templateIndex) out.push_back(name);
    return out;
}

}  // namespace eng

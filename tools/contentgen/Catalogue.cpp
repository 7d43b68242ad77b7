#include "Catalogue.h"

#include <set>
#include <sstream>
#include <stdexcept>

namespace Content {

ImageSpec& ImageCatalog::Add(const std::string& name, const std::string& folder, const std::string& file, int width,
                             int height, std::function<void(Canvas&)> draw)
{
    if (Find(name))
        throw std::runtime_error("image made twice: " + name);
    ImageSpec spec;
    spec.mName = name;
    spec.mFile = "images/" + folder + "/" + file;
    spec.mWidth = width;
    spec.mHeight = height;
    spec.mDraw = std::move(draw);
    mSpecs.push_back(std::move(spec));
    return mSpecs.back();
}

const ImageSpec* ImageCatalog::Find(const std::string& name) const
{
    for (const ImageSpec& spec : mSpecs)
        if (spec.mName == name)
            return &spec;
    return nullptr;
}

namespace {

std::string Folder(const std::string& file)
{
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash);
}

std::string Leaf(const std::string& file)
{
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Writes SetDefaults whenever the folder changes, so that entries carry only
// their file names.
class ManifestWriter {
public:
    void Group(const std::string& group)
    {
        if (!mGroup.empty())
            mOut << "  </Resources>\n";
        mGroup = group;
        mOut << "  <Resources id=\"" << group << "\">\n";
    }
    void Entry(const std::string& element, const std::string& name, const std::string& file,
               const std::string& attributes)
    {
        std::string folder = Folder(file);
        if (folder != mFolder) {
            mOut << "    <SetDefaults path=\"" << folder << "\" idprefix=\"\"/>\n";
            mFolder = folder;
        }
        mOut << "    <" << element << " id=\"" << name << "\" path=\"" << Leaf(file) << "\"";
        if (!attributes.empty())
            mOut << " " << attributes;
        mOut << "/>\n";
    }
    std::string Finish()
    {
        if (!mGroup.empty())
            mOut << "  </Resources>\n";
        mOut << "</ResourceManifest>\n";
        return mOut.str();
    }
    std::ostringstream mOut;

private:
    std::string mGroup;
    std::string mFolder;
};

std::string ImageAttributes(const ImageSpec& spec)
{
    std::string attributes;
    auto add = [&](const std::string& text) { attributes += (attributes.empty() ? "" : " ") + text; };
    if (spec.mRows != 1)
        add("rows=\"" + std::to_string(spec.mRows) + "\"");
    if (spec.mCols != 1)
        add("cols=\"" + std::to_string(spec.mCols) + "\"");
    if (spec.mFormat == ImageFormat::JpegWithAlpha)
        add("alphaimage=\"" + Leaf(spec.mFile) + "_alpha\"");
    if (spec.mFormat == ImageFormat::AlphaGrid)
        add("alphagrid=\"" + Leaf(spec.mFile) + "_grid\"");
    if (!spec.mAttributes.empty())
        add(spec.mAttributes);
    return attributes;
}

std::string SoundAttributes(const SoundSpec& spec)
{
    std::ostringstream out;
    if (spec.mVolume >= 0)
        out << "volume=\"" << spec.mVolume << "\"";
    if (spec.mPan != 0)
        out << (spec.mVolume >= 0 ? " " : "") << "pan=\"" << spec.mPan << "\"";
    return out.str();
}

template <typename Spec>
const Spec* FindByName(const std::vector<Spec>& specs, const std::string& name)
{
    for (const Spec& spec : specs)
        if (spec.mName == name)
            return &spec;
    return nullptr;
}

} // namespace

std::string MakeManifest(const std::vector<ResGen::ResourceIdEntry>& ids, const ImageCatalog& images,
                         const std::vector<SoundSpec>& sounds, const std::vector<FontSpec>& fonts)
{
    ManifestWriter writer;
    writer.mOut << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                << "<!-- Written by contentgen: every image, sound and font of the game, by group. -->\n"
                << "<ResourceManifest>\n";
    std::string group;
    std::set<std::string> used;
    for (const ResGen::ResourceIdEntry& id : ids) {
        if (id.mGroup != group) {
            writer.Group(id.mGroup);
            group = id.mGroup;
        }
        used.insert(id.mName);
        if (id.mKind == "IMAGE") {
            const ImageSpec* spec = images.Find(id.mName);
            if (!spec)
                throw std::runtime_error("no image made for " + id.mName);
            writer.Entry("Image", id.mName, spec->mFile, ImageAttributes(*spec));
        } else if (id.mKind == "SOUND") {
            const SoundSpec* spec = FindByName(sounds, id.mName);
            if (!spec)
                throw std::runtime_error("no sound made for " + id.mName);
            writer.Entry("Sound", id.mName, spec->mFile, SoundAttributes(*spec));
        } else {
            const FontSpec* spec = FindByName(fonts, id.mName);
            if (!spec)
                throw std::runtime_error("no font made for " + id.mName);
            writer.Entry("Font", id.mName, spec->mDescriptor,
                         spec->mTags.empty() ? "" : "tags=\"" + spec->mTags + "\"");
        }
    }
    auto checkUsed = [&](const std::string& name) {
        if (!used.count(name))
            throw std::runtime_error("made but not in the resource list: " + name);
    };
    for (const ImageSpec& spec : images.Specs())
        checkUsed(spec.mName);
    for (const SoundSpec& spec : sounds)
        checkUsed(spec.mName);
    for (const FontSpec& spec : fonts)
        checkUsed(spec.mName);
    return writer.Finish();
}

} // namespace Content

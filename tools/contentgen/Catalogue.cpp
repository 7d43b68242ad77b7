/*
 * Builds the resource manifest text from the id list and the image, sound and font recipe tables.
 * MakeManifest walks the ids in order, opening a Resources group whenever the group changes, finds
 * each id's recipe by name and hands its path and attributes to ManifestWriter. The writer emits a
 * SetDefaults line only when the folder changes, so a run of files in one folder writes their leaf
 * names alone. After the walk, every recipe must have been named by some id, or it throws. The
 * writer needs Group before Entry and Finish last.
 */
#include "Catalogue.h"

#include <set>
#include <sstream>
#include <stdexcept>

namespace Content {

ImageRecipe& ImageCatalog::Add(const std::string& name, const std::string& folder, const std::string& file, int width,
                             int height, std::function<void(Canvas&)> draw)
{
    // Names are unique: a second Add with the same name throws. Find is a linear scan, so adding n
    // recipes costs about n squared comparisons.
    if (Find(name))
        throw std::runtime_error("image made twice: " + name);
    ImageRecipe recipe;
    recipe.mName = name;
    // For example, folder "game" and file "ball" give "images/game/ball"; the extension is left
    // off.
    recipe.mFile = "images/" + folder + "/" + file;
    recipe.mWidth = width;
    recipe.mHeight = height;
    recipe.mDraw = std::move(draw);
    mRecipes.push_back(std::move(recipe));
    // The returned reference points into the vector and is invalidated by the next push_back, so
    // Cels, Attr or Format calls must be chained before the next Add.
    return mRecipes.back();
}

const ImageRecipe* ImageCatalog::Find(const std::string& name) const
{
    for (const ImageRecipe& recipe : mRecipes)
        if (recipe.mName == name)
            return &recipe;
    return nullptr;
}

namespace {

// Everything before the last slash: "images/game/ball" gives "images/game", and a path with no
// slash gives "".
std::string Folder(const std::string& file)
{
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash);
}

// Everything after the last slash: "images/game/ball" gives "ball", and a path with no slash is
// returned whole.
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
        // The closing tag is written only once a group has been opened, so the first call opens
        // without closing.
        if (!mGroup.empty())
            mOut << "  </Resources>\n";
        mGroup = group;
        mOut << "  <Resources id=\"" << group << "\">\n";
    }
    void Entry(const std::string& element, const std::string& name, const std::string& file,
               const std::string& attributes)
    {
        std::string folder = Folder(file);
        // Consecutive entries in the same folder share one SetDefaults line; each entry then
        // carries only its leaf name.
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

std::string ImageAttributes(const ImageRecipe& recipe)
{
    std::string attributes;
    // Joins the attributes with one space between them and none before the first.
    auto add = [&](const std::string& text) { attributes += (attributes.empty() ? "" : " ") + text; };
    if (recipe.mRows != 1)
        add("rows=\"" + std::to_string(recipe.mRows) + "\"");
    if (recipe.mCols != 1)
        add("cols=\"" + std::to_string(recipe.mCols) + "\"");
    // For JpegWithAlpha or AlphaGrid, the companion image is named from the leaf plus a suffix:
    // file "images/game/ball" gives alphaimage="ball_alpha" or alphagrid="ball_grid".
    if (recipe.mFormat == ImageFormat::JpegWithAlpha)
        add("alphaimage=\"" + Leaf(recipe.mFile) + "_alpha\"");
    if (recipe.mFormat == ImageFormat::AlphaGrid)
        add("alphagrid=\"" + Leaf(recipe.mFile) + "_grid\"");
    if (!recipe.mAttributes.empty())
        add(recipe.mAttributes);
    return attributes;
}

std::string SoundAttributes(const SoundRecipe& recipe)
{
    std::ostringstream out;
    // A negative volume, the default -1, is left out. The space before pan is written only when a
    // volume came first, so volume 0.5 and pan 3 give volume="0.5" pan="3".
    if (recipe.mVolume >= 0)
        out << "volume=\"" << recipe.mVolume << "\"";
    if (recipe.mPan != 0)
        out << (recipe.mVolume >= 0 ? " " : "") << "pan=\"" << recipe.mPan << "\"";
    return out.str();
}

template <typename Recipe>
const Recipe* FindByName(const std::vector<Recipe>& recipes, const std::string& name)
{
    for (const Recipe& recipe : recipes)
        if (recipe.mName == name)
            return &recipe;
    return nullptr;
}

} // namespace

std::string MakeManifest(const std::vector<ResGen::ResourceIdEntry>& ids, const ImageCatalog& images,
                         const std::vector<SoundRecipe>& sounds, const std::vector<FontRecipe>& fonts)
{
    ManifestWriter writer;
    writer.mOut << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                << "<!-- Written by contentgen: every image, sound and font of the game, by group. -->\n"
                << "<ResourceManifest>\n";
    std::string group;
    // Records every name that is written, for the check that each recipe was listed.
    std::set<std::string> used;
    for (const ResGen::ResourceIdEntry& id : ids) {
        if (id.mGroup != group) {
            writer.Group(id.mGroup);
            group = id.mGroup;
        }
        used.insert(id.mName);
        if (id.mKind == "IMAGE") {
            const ImageRecipe* recipe = images.Find(id.mName);
            if (!recipe)
                throw std::runtime_error("no image made for " + id.mName);
            writer.Entry("Image", id.mName, recipe->mFile, ImageAttributes(*recipe));
        } else if (id.mKind == "SOUND") {
            const SoundRecipe* recipe = FindByName(sounds, id.mName);
            if (!recipe)
                throw std::runtime_error("no sound made for " + id.mName);
            writer.Entry("Sound", id.mName, recipe->mFile, SoundAttributes(*recipe));
        } else {
            const FontRecipe* recipe = FindByName(fonts, id.mName);
            if (!recipe)
                throw std::runtime_error("no font made for " + id.mName);
            writer.Entry("Font", id.mName, recipe->mDescriptor,
                         recipe->mTags.empty() ? "" : "tags=\"" + recipe->mTags + "\"");
        }
    }
    // Throws for a recipe that no id names, so nothing can be made without appearing in the
    // manifest.
    auto checkUsed = [&](const std::string& name) {
        if (!used.count(name))
            throw std::runtime_error("made but not in the resource list: " + name);
    };
    for (const ImageRecipe& recipe : images.Recipes())
        checkUsed(recipe.mName);
    for (const SoundRecipe& recipe : sounds)
        checkUsed(recipe.mName);
    for (const FontRecipe& recipe : fonts)
        checkUsed(recipe.mName);
    return writer.Finish();
}

} // namespace Content

#include "ZelSandboxMeshFile.h"

#include <assimp/BaseImporter.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>

#include "ZelSandboxMeshCounts.h"

namespace {

// The formats a scene may name, by the extension of the file.
const char* const kFormats[] = {"obj", "stl", "ply", "off", "gltf", "glb"};

std::string Extension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// Leaves the importer only the readers of the extension. When these refuse a
// file the library would try every other reader on its content, and some of
// them take a few stray bytes for counts of millions.
void KeepOnlyReadersOf(Assimp::Importer& importer, const std::string& extension) {
  for (std::size_t i = importer.GetImporterCount(); i-- > 0;) {
    Assimp::BaseImporter* reader = importer.GetImporter(i);
    std::set<std::string> extensions;
    reader->GetExtensionList(extensions);
    if (extensions.count(extension)) continue;
    // Unregistered, the reader is no longer the importer's to delete.
    if (importer.UnregisterLoader(reader) == aiReturn_SUCCESS) delete reader;
  }
}

// The header counts of the formats that declare them, checked against the file.
bool CountsFit(const std::string& path, const std::string& extension, std::string& error) {
  if (extension != "off" && extension != "ply") return true;
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (extension == "off" ? ZelSandboxCheckOffCounts(text, error) : ZelSandboxCheckPlyCounts(text, error)) return true;
  error = "not a mesh (" + error + ")";
  return false;
}

bool FacesWhole(const aiScene& scene) {
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh* part = scene.mMeshes[m];
    if (!part) return false;
    for (unsigned f = 0; f < part->mNumFaces; ++f) {
      const aiFace& face = part->mFaces[f];
      if (face.mNumIndices == 0 || !face.mIndices) return false;
      for (unsigned i = 0; i < face.mNumIndices; ++i)
        if (face.mIndices[i] >= part->mNumVertices) return false;
    }
  }
  return true;
}

const char* const kNoFaces = "it holds no faces: points and lines are not a body";

// The importer says a file without faces in the words of its own steps
// ("No output meshes: all meshes are orphaned...", "No meshes remaining"
// once the points and lines are dropped, "OFF: There are no valid faces"):
// the sandbox says what it means for a body. Its other reasons name what it
// could not read.
std::string ImporterReason(const std::string& reason) {
  for (const char* noFaces : {"No output meshes", "No meshes remaining", "There are no valid faces"})
    if (reason.find(noFaces) != std::string::npos) return kNoFaces;
  return reason;
}

}  // namespace

bool ZelSandboxReadMeshFile(const std::string& path, int dimension, ZelHostMesh& mesh, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "a folder, not a mesh file";
    return false;
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no such file";
    return false;
  }
  if (std::filesystem::file_size(path, ec) == 0) {
    error = "not a mesh (the file is empty)";
    return false;
  }
  const std::string extension = Extension(path);
  if (std::find(std::begin(kFormats), std::end(kFormats), extension) == std::end(kFormats)) {
    error = "not a mesh file (expected one of .obj, .stl, .ply, .off, .gltf, .glb)";
    return false;
  }
  if (!CountsFit(path, extension, error)) return false;
  Assimp::Importer importer;
  KeepOnlyReadersOf(importer, extension);
  // Points and lines are dropped: a body of the sandbox is its triangles.
  importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
  // The import first, its steps after: they assert on faces the readers
  // leave without corners or with corners past the vertices.
  const aiScene* scene = importer.ReadFile(path, 0);
  if (!scene || !scene->mRootNode) {
    error = std::string("not a mesh (") + ImporterReason(importer.GetErrorString()) + ")";
    return false;
  }
  if (!FacesWhole(*scene)) {
    error = "not a mesh (a face has no corner, or a corner that is not one of its vertices)";
    return false;
  }
  scene = importer.ApplyPostProcessing(aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                       aiProcess_PreTransformVertices | aiProcess_SortByPType);
  if (!scene || !scene->mRootNode) {
    error = std::string("not a mesh (") + ImporterReason(importer.GetErrorString()) + ")";
    return false;
  }
  ZelHostMesh read;
  read.dimension = dimension;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    const aiMesh* part = scene->mMeshes[m];
    const int offset = static_cast<int>(read.vertices.size());
    for (unsigned v = 0; v < part->mNumVertices; ++v) {
      const aiVector3D& p = part->mVertices[v];
      // A NaN or an infinity would poison every measure, box and pick of the body.
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        error = "not a mesh (a vertex is not a finite point)";
        return false;
      }
      read.vertices.emplace_back(p.x, p.y, p.z);
    }
    for (unsigned f = 0; f < part->mNumFaces; ++f) {
      const aiFace& face = part->mFaces[f];
      if (face.mNumIndices != 3) continue;
      read.triangles.push_back({offset + static_cast<int>(face.mIndices[0]),
                                offset + static_cast<int>(face.mIndices[1]),
                                offset + static_cast<int>(face.mIndices[2])});
    }
  }
  if (read.triangles.empty()) {
    error = std::string("not a mesh (") + kNoFaces + ")";
    return false;
  }
  mesh = std::move(read);
  return true;
}

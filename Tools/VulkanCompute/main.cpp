// vantor-vulkan-compute: runs a compute shader's SPIR-V once per input record on a Vulkan device
// and prints each invocation's float4 result. Binding 0 holds the records (--slots float4 each),
// binding 1 the results; the i-th --texture is a sampled image at binding 2 + 2i with its
// bilinear sampler at 3 + 2i. --icd points the loader at one driver manifest (the CPU device in
// tests). The records are numbers separated by white space ("nan" and "inf" included); a texture
// file is the line "vantor-texture <width> <height> <format> <srgb 0|1> <address across> <address
// down>" (the format rgba8, rgba16f or rgba32f, sRGB only for rgba8; each address wrap, clamp or
// mirror), then width x height pixels of R, G, B, A channels: bytes, halves or floats. The module
// is validated before the driver sees it. Anything refused: exit 1 with the reason.
//
// usage: vantor-vulkan-compute [--icd <manifest.json>] --slots <n> [--texture <file>]... <shader.spv> <records.txt>
#include <spirv-tools/libspirv.hpp>
#include <vulkan/vulkan.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	// Only VK_SUCCESS passes, so a positive status code counts as a failure too. The message goes
	// to stderr, which keeps stdout to the device line and the results. Returning a bool lets a
	// caller chain steps with && and stop at the first one that fails; the number printed is the
	// raw VkResult, for example -3 for VK_ERROR_INITIALIZATION_FAILED.
	bool Check(VkResult Result, const char* What)
	{
		if (Result == VK_SUCCESS) return true;
		std::fprintf(stderr, "vantor-vulkan-compute: %s failed (%d)\n", What, static_cast<int>(Result));
		return false;
	}

	// Returns false when the file cannot be opened. An empty file gives true with Out empty, so
	// main tests for emptiness and for whole 32-bit words itself.
	bool ReadFile(const char* Path, std::vector<char>& Out)
	{
		std::ifstream File(Path, std::ios::binary);
		if (!File) return false;
		Out.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
		return true;
	}

	// Every word a number as strtof reads it, so that the "nan", "-nan" and "inf" a stream
	// writes for non-finite values are read too; the first other word is refused by its place.
	bool ReadRecords(const char* Path, std::vector<float>& Out)
	{
		std::ifstream File(Path);
		if (!File)
		{
			std::fprintf(stderr, "vantor-vulkan-compute: %s cannot be read\n", Path);
			return false;
		}
		std::string Line;
		// Lines matter only for the place given in an error message. Numbers are appended in
		// reading order whatever the line breaks, so one record may span several lines or share a
		// line with others.
		for (size_t LineNumber = 1; std::getline(File, Line); ++LineNumber)
		{
			size_t Start = 0;
			while ((Start = Line.find_first_not_of(" \t\r\v\f", Start)) != std::string::npos)
			{
				// find_first_of gives npos for the last word of a line, and min turns that into
				// the line's end. For "1.5  nan" the first word runs from 0 to 3; the second
				// starts at 5, finds no blank after it and ends at 8, the line's size.
				const size_t End = std::min(Line.find_first_of(" \t\r\v\f", Start), Line.size());
				const std::string Word = Line.substr(Start, End - Start);
				char* Parsed = nullptr;
				// strtof sets errno on a range error but does not clear it on success, so a value
				// left from an earlier word would be mistaken for this one's.
				errno = 0;
				const float Value = std::strtof(Word.c_str(), &Parsed);
				// A finite value too large for a float is refused too, not made infinite.
				if (Parsed != Word.c_str() + Word.size() || (errno == ERANGE && std::isinf(Value)))
				{
					std::fprintf(stderr, "vantor-vulkan-compute: %s:%zu:%zu: \"%s\" is not a number a float holds\n", Path, LineNumber, Start + 1, Word.c_str());
					return false;
				}
				Out.push_back(Value);
				Start = End;
			}
		}
		return true;
	}

	// A texture as read from disk, before any Vulkan object exists. ReadTexture fills it and
	// MakeTexture uploads it. When ReadTexture succeeds, Pixels holds exactly Width x Height x
	// BytesPerPixel bytes, and MakeTexture relies on that for the size of its copy.
	struct FTextureFile
	{
		uint32_t Width = 0;
		uint32_t Height = 0;
		VkFormat Format = VK_FORMAT_R8G8B8A8_UNORM;
		size_t BytesPerPixel = 4;
		// Index 0 is the address mode across (U), index 1 the one down (V).
		VkSamplerAddressMode Address[2] = {VK_SAMPLER_ADDRESS_MODE_REPEAT, VK_SAMPLER_ADDRESS_MODE_REPEAT};
		std::vector<char> Pixels;
	};

	// The match is exact and case-sensitive. Out is left as it was when the word is unknown.
	bool ParseAddress(const std::string& Word, VkSamplerAddressMode& Out)
	{
		if (Word == "wrap") Out = VK_SAMPLER_ADDRESS_MODE_REPEAT;
		else if (Word == "clamp") Out = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
		else if (Word == "mirror") Out = VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
		else return false;
		return true;
	}

	// The channels' format as the image holds them, and the bytes of a pixel.
	bool ParseFormat(const std::string& Word, bool bSRGB, FTextureFile& Out)
	{
		struct FKnown
		{
			const char* Name;
			VkFormat Format;
			size_t BytesPerPixel;
		};
		const FKnown Known[] = {{"rgba8", bSRGB ? VK_FORMAT_R8G8B8A8_SRGB : VK_FORMAT_R8G8B8A8_UNORM, 4}, {"rgba16f", VK_FORMAT_R16G16B16A16_SFLOAT, 8},
			{"rgba32f", VK_FORMAT_R32G32B32A32_SFLOAT, 16}};
		for (const FKnown& Format : Known)
		{
			// Float formats have no sRGB form.
			if (Word != Format.Name || (bSRGB && Format.BytesPerPixel != 4)) continue;
			Out.Format = Format.Format;
			Out.BytesPerPixel = Format.BytesPerPixel;
			return true;
		}
		return false;
	}

	// Reads the header line as text and all that follows it as raw pixels. The stream is binary so
	// that pixel bytes which look like line ends are not translated on platforms that do so.
	bool ReadTexture(const char* Path, FTextureFile& Out)
	{
		std::ifstream File(Path, std::ios::binary);
		std::string Header;
		if (!File || !std::getline(File, Header))
		{
			std::fprintf(stderr, "vantor-vulkan-compute: %s cannot be read\n", Path);
			return false;
		}
		// Each buffer holds the 15 characters its %15s may store plus the terminating zero; the
		// widths in the format string and these sizes have to change together.
		char Tag[16] = {}, Format[16] = {}, Across[16] = {}, Down[16] = {};
		int SRGB = 0;
		long long Width = 0, Height = 0;
		// The tests run left to right, so the fields are judged only once all seven were read. The
		// size is limited to 1 to 16384 while still a long long, before it is narrowed to
		// uint32_t. ParseFormat and ParseAddress write into Out as they succeed, so Out may be
		// partly filled when a later test fails.
		if (std::sscanf(Header.c_str(), "%15s %lld %lld %15s %d %15s %15s", Tag, &Width, &Height, Format, &SRGB, Across, Down) != 7 || std::strcmp(Tag, "vantor-texture")
			|| Width <= 0 || Height <= 0 || Width > 16384 || Height > 16384 || (SRGB != 0 && SRGB != 1) || !ParseFormat(Format, SRGB == 1, Out)
			|| !ParseAddress(Across, Out.Address[0]) || !ParseAddress(Down, Out.Address[1]))
		{
			std::fprintf(stderr, "vantor-vulkan-compute: %s does not start with a texture's header line\n", Path);
			return false;
		}
		Out.Width = uint32_t(Width);
		Out.Height = uint32_t(Height);
		// getline has already consumed the header's newline, so the first byte read here is the
		// first pixel's red channel.
		Out.Pixels.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
		// The size must match exactly, so both a cut-off file and one with trailing bytes are
		// refused. A 2 x 2 rgba16f texture needs 2 x 2 x 8 = 32 bytes.
		if (Out.Pixels.size() != size_t(Width) * size_t(Height) * Out.BytesPerPixel)
		{
			std::fprintf(stderr, "vantor-vulkan-compute: %s holds %zu bytes of pixels for %lld x %lld\n", Path, Out.Pixels.size(), Width, Height);
			return false;
		}
		return true;
	}

	// The validator's own words for what is wrong with the module, for the Vulkan version the
	// runner asks for.
	bool ValidateSpirv(const char* Path, const std::vector<char>& Bytes)
	{
		// The bytes are copied into real 32-bit words because the validator takes words. The
		// division drops a remainder, so main refuses a size that is not a multiple of 4 before it
		// calls this.
		std::vector<uint32_t> Words(Bytes.size() / 4);
		std::memcpy(Words.data(), Bytes.data(), Words.size() * 4);
		// This environment has to stay in step with the apiVersion main asks for, or modules would
		// be judged by the rules of another Vulkan version.
		spvtools::SpirvTools Tools(SPV_ENV_VULKAN_1_1);
		std::string Messages;
		// The consumer must be set before Validate runs, as the messages are delivered through it
		// during that call. It captures Messages by reference, so Messages has to outlive the
		// call.
		Tools.SetMessageConsumer([&Messages](spv_message_level_t, const char*, const spv_position_t&, const char* Message) { Messages += std::string(Message) + "\n"; });
		if (Tools.Validate(Words)) return true;
		std::fprintf(stderr, "vantor-vulkan-compute: %s is no valid SPIR-V module:\n%s", Path, Messages.c_str());
		return false;
	}

	// A buffer and the memory bound to it. There is no destructor: the two handles are released by
	// hand at the end of main, the buffer before its memory.
	struct FBuffer
	{
		VkBuffer Buffer = VK_NULL_HANDLE;
		VkDeviceMemory Memory = VK_NULL_HANDLE;
	};

	// Takes the first memory type that the resource allows (its bit is set in memoryTypeBits) and
	// that has every Wanted flag. If the bits are 0110, type 0 is passed over; if type 1 then
	// lacks a wanted flag, type 2 is tried next. Wanted may be 0, as for images, and then the
	// first allowed type is taken.
	bool AllocateMemory(VkPhysicalDevice Physical, VkDevice Device, const VkMemoryRequirements& Requirements, VkMemoryPropertyFlags Wanted, VkDeviceMemory& Out)
	{
		VkPhysicalDeviceMemoryProperties Properties;
		vkGetPhysicalDeviceMemoryProperties(Physical, &Properties);
		uint32_t Type = 0;
		while (Type < Properties.memoryTypeCount && !((Requirements.memoryTypeBits & (1u << Type)) && (Properties.memoryTypes[Type].propertyFlags & Wanted) == Wanted)) ++Type;
		if (Type == Properties.memoryTypeCount)
		{
			std::fprintf(stderr, "vantor-vulkan-compute: no memory of the kind a buffer or image needs\n");
			return false;
		}
		VkMemoryAllocateInfo Allocate{};
		Allocate.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
		Allocate.allocationSize = Requirements.size;
		Allocate.memoryTypeIndex = Type;
		return Check(vkAllocateMemory(Device, &Allocate, nullptr, &Out), "vkAllocateMemory");
	}

	// Creates a buffer the CPU can map. Host-coherent memory is asked for, so the code that maps
	// it needs no explicit flush after writing and no invalidate before reading. Size must not be
	// 0, which Vulkan forbids for a buffer; callers ensure it by refusing empty input earlier.
	bool MakeHostBuffer(VkPhysicalDevice Physical, VkDevice Device, VkDeviceSize Size, VkBufferUsageFlags Usage, FBuffer& Out)
	{
		VkBufferCreateInfo Info{};
		Info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
		Info.size = Size;
		Info.usage = Usage;
		Info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
		// The handle goes straight into Out, and the buffer must exist first because its memory
		// requirements, and so the allocation, are asked of the buffer itself.
		if (!Check(vkCreateBuffer(Device, &Info, nullptr, &Out.Buffer), "vkCreateBuffer")) return false;
		VkMemoryRequirements Requirements;
		vkGetBufferMemoryRequirements(Device, Out.Buffer, &Requirements);
		return AllocateMemory(Physical, Device, Requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, Out.Memory) &&
			Check(vkBindBufferMemory(Device, Out.Buffer, Out.Memory, 0), "vkBindBufferMemory");
	}

	// A texture on the device, its pixels copied in through a host buffer by Commands (recorded
	// here, before the dispatch), with its view and sampler.
	struct FTexture
	{
		// Has to stay alive until the queue has finished, since the recorded copy reads from it
		// only when the commands run.
		FBuffer Staging;
		VkImage Image = VK_NULL_HANDLE;
		VkDeviceMemory Memory = VK_NULL_HANDLE;
		VkImageView View = VK_NULL_HANDLE;
		VkSampler Sampler = VK_NULL_HANDLE;
	};

	// Commands must be in the recording state and not yet hold the dispatch. Nothing is uploaded
	// when this returns: the pixels sit in the staging buffer, and the image receives them when
	// main submits Commands. Main then binds View and Sampler as separate descriptors.
	bool MakeTexture(VkPhysicalDevice Physical, VkDevice Device, VkCommandBuffer Commands, const FTextureFile& File, FTexture& Out)
	{
		if (!MakeHostBuffer(Physical, Device, File.Pixels.size(), VK_BUFFER_USAGE_TRANSFER_SRC_BIT, Out.Staging)) return false;
		void* Mapped = nullptr;
		if (!Check(vkMapMemory(Device, Out.Staging.Memory, 0, File.Pixels.size(), 0, &Mapped), "vkMapMemory")) return false;
		std::memcpy(Mapped, File.Pixels.data(), File.Pixels.size());
		vkUnmapMemory(Device, Out.Staging.Memory);

		const VkFormat Format = File.Format;
		VkFormatProperties Supported;
		vkGetPhysicalDeviceFormatProperties(Physical, Format, &Supported);
		// Linear filtering is optional in Vulkan for some formats, 32-bit float ones among them,
		// and the sampler below always filters linearly. Asking first gives a clear reason instead
		// of invalid use.
		if (!(Supported.optimalTilingFeatures & VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_LINEAR_BIT))
		{
			std::fprintf(stderr, "vantor-vulkan-compute: the device cannot sample the texture's format (%d) bilinearly\n", static_cast<int>(Format));
			return false;
		}
		VkImageCreateInfo ImageInfo{};
		ImageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
		ImageInfo.imageType = VK_IMAGE_TYPE_2D;
		ImageInfo.format = Format;
		ImageInfo.extent = {File.Width, File.Height, 1};
		ImageInfo.mipLevels = 1;
		ImageInfo.arrayLayers = 1;
		ImageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
		ImageInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
		// TRANSFER_DST is needed for the copy from the staging buffer, SAMPLED for the shader's
		// reads.
		ImageInfo.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
		ImageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
		ImageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
		if (!Check(vkCreateImage(Device, &ImageInfo, nullptr, &Out.Image), "vkCreateImage")) return false;
		VkMemoryRequirements Requirements;
		vkGetImageMemoryRequirements(Device, Out.Image, &Requirements);
		// Wanted is 0 because the CPU never maps the image; its pixels arrive by the copy command,
		// so any memory type the image allows will do.
		if (!AllocateMemory(Physical, Device, Requirements, 0, Out.Memory) || !Check(vkBindImageMemory(Device, Out.Image, Out.Memory, 0), "vkBindImageMemory")) return false;

		VkImageMemoryBarrier Barrier{};
		Barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
		Barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
		Barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
		Barrier.image = Out.Image;
		Barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
		// Coming from UNDEFINED discards the image's contents, which is fine as the copy
		// overwrites every pixel. Nothing earlier has to be waited for, so the source stage is the
		// top of the pipe and the source access mask stays 0.
		Barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
		Barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
		Barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
		vkCmdPipelineBarrier(Commands, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0, nullptr, 1, &Barrier);
		// The buffer row length and image height stay 0, which tells Vulkan the rows are tightly
		// packed, just as the texture file holds them. The imageSubresource layer count must be 1,
		// not 0.
		VkBufferImageCopy Copy{};
		Copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
		Copy.imageExtent = {File.Width, File.Height, 1};
		vkCmdCopyBufferToImage(Commands, Out.Staging.Buffer, Out.Image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &Copy);
		// The same barrier is reused for the second transition. It makes the copy's writes visible
		// to compute shader reads and moves the image to the layout main names in its descriptor;
		// without it the dispatch could sample before the copy is done.
		Barrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
		Barrier.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
		Barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
		Barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
		vkCmdPipelineBarrier(Commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, 0, 0, nullptr, 0, nullptr, 1, &Barrier);

		VkImageViewCreateInfo ViewInfo{};
		ViewInfo.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
		ViewInfo.image = Out.Image;
		ViewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
		ViewInfo.format = Format;
		ViewInfo.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
		if (!Check(vkCreateImageView(Device, &ViewInfo, nullptr, &Out.View), "vkCreateImageView")) return false;
		// The remaining fields stay 0, so there is no anisotropy, no comparison and a
		// level-of-detail range of 0 to 0, which suits an image with one mip level.
		VkSamplerCreateInfo SamplerInfo{};
		SamplerInfo.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
		SamplerInfo.magFilter = VK_FILTER_LINEAR;
		SamplerInfo.minFilter = VK_FILTER_LINEAR;
		SamplerInfo.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
		SamplerInfo.addressModeU = File.Address[0];
		SamplerInfo.addressModeV = File.Address[1];
		SamplerInfo.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
		return Check(vkCreateSampler(Device, &SamplerInfo, nullptr, &Out.Sampler), "vkCreateSampler");
	}
}

int main(int argc, char** argv)
{
	const char* Icd = nullptr;
	int NumSlots = 0;
	std::vector<const char*> Positional, TexturePaths;
	for (int Index = 1; Index < argc; ++Index)
	{
		// An option given as the last argument has no value to take, so it falls through to
		// Positional. The order of the --texture options decides their bindings, as TexturePaths
		// keeps it.
		if (!std::strcmp(argv[Index], "--icd") && Index + 1 < argc) Icd = argv[++Index];
		else if (!std::strcmp(argv[Index], "--slots") && Index + 1 < argc) NumSlots = std::atoi(argv[++Index]);
		else if (!std::strcmp(argv[Index], "--texture") && Index + 1 < argc) TexturePaths.push_back(argv[++Index]);
		else Positional.push_back(argv[Index]);
	}
	// atoi gives 0 for text that is no number, so a missing or unreadable --slots ends here with
	// exit code 2.
	if (NumSlots <= 0 || Positional.size() != 2)
	{
		std::fprintf(stderr, "usage: vantor-vulkan-compute [--icd <manifest.json>] --slots <n> [--texture <file>]... <shader.spv> <records.txt>\n");
		return 2;
	}
	std::vector<FTextureFile> TextureFiles(TexturePaths.size());
	for (size_t Index = 0; Index < TexturePaths.size(); ++Index)
	{
		if (!ReadTexture(TexturePaths[Index], TextureFiles[Index])) return 1;
	}
	if (Icd)
	{
		// The Vulkan loader reads these variables when the instance is created, so they must be
		// set before vkCreateInstance. Newer loaders know VK_DRIVER_FILES, older ones
		// VK_ICD_FILENAMES; the final 1 replaces a value already in the environment.
		setenv("VK_DRIVER_FILES", Icd, 1);
		setenv("VK_ICD_FILENAMES", Icd, 1);
	}
	std::vector<char> Spirv;
	if (!ReadFile(Positional[0], Spirv) || Spirv.empty() || Spirv.size() % 4)
	{
		std::fprintf(stderr, "vantor-vulkan-compute: %s is no SPIR-V module\n", Positional[0]);
		return 1;
	}
	if (!ValidateSpirv(Positional[0], Spirv)) return 1;
	std::vector<float> Records;
	if (!ReadRecords(Positional[1], Records)) return 1;
	// A slot is a float4. With --slots 3 a record is 12 floats, so 24 numbers make 2 records and
	// 25 are refused below.
	const size_t RecordFloats = size_t(NumSlots) * 4;
	if (Records.empty() || Records.size() % RecordFloats)
	{
		std::fprintf(stderr, "vantor-vulkan-compute: %s holds no whole records of %d slots\n", Positional[1], NumSlots);
		return 1;
	}
	const uint32_t NumRecords = uint32_t(Records.size() / RecordFloats);

	VkApplicationInfo Application{};
	Application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
	Application.pApplicationName = "vantor-vulkan-compute";
	Application.apiVersion = VK_API_VERSION_1_1;
	VkInstanceCreateInfo InstanceInfo{};
	InstanceInfo.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
	InstanceInfo.pApplicationInfo = &Application;
	VkInstance Instance;
	if (!Check(vkCreateInstance(&InstanceInfo, nullptr, &Instance), "vkCreateInstance")) return 1;
	uint32_t NumDevices = 0;
	vkEnumeratePhysicalDevices(Instance, &NumDevices, nullptr);
	if (NumDevices == 0)
	{
		std::fprintf(stderr, "vantor-vulkan-compute: no Vulkan device\n");
		return 1;
	}
	std::vector<VkPhysicalDevice> Physicals(NumDevices);
	vkEnumeratePhysicalDevices(Instance, &NumDevices, Physicals.data());
	// The first device listed is used, without ranking. Where several drivers are installed, --icd
	// is what narrows the choice; the line printed below shows which device produced the values.
	VkPhysicalDevice Physical = Physicals[0];
	VkPhysicalDeviceProperties DeviceProperties;
	vkGetPhysicalDeviceProperties(Physical, &DeviceProperties);
	std::printf("device %s api %u.%u.%u driver %u\n", DeviceProperties.deviceName, VK_API_VERSION_MAJOR(DeviceProperties.apiVersion),
		VK_API_VERSION_MINOR(DeviceProperties.apiVersion), VK_API_VERSION_PATCH(DeviceProperties.apiVersion), DeviceProperties.driverVersion);

	uint32_t NumFamilies = 0;
	vkGetPhysicalDeviceQueueFamilyProperties(Physical, &NumFamilies, nullptr);
	std::vector<VkQueueFamilyProperties> Families(NumFamilies);
	vkGetPhysicalDeviceQueueFamilyProperties(Physical, &NumFamilies, Families.data());
	// Queue families are searched for the first with compute support. The same index is used for
	// the device's queue, the command pool and vkGetDeviceQueue, and these have to agree.
	uint32_t Family = 0;
	while (Family < NumFamilies && !(Families[Family].queueFlags & VK_QUEUE_COMPUTE_BIT)) ++Family;
	if (Family == NumFamilies)
	{
		std::fprintf(stderr, "vantor-vulkan-compute: the device has no compute queue\n");
		return 1;
	}
	const float Priority = 1.0f;
	VkDeviceQueueCreateInfo QueueInfo{};
	QueueInfo.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
	QueueInfo.queueFamilyIndex = Family;
	QueueInfo.queueCount = 1;
	QueueInfo.pQueuePriorities = &Priority;
	VkDeviceCreateInfo DeviceInfo{};
	DeviceInfo.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
	DeviceInfo.queueCreateInfoCount = 1;
	DeviceInfo.pQueueCreateInfos = &QueueInfo;
	VkDevice Device;
	if (!Check(vkCreateDevice(Physical, &DeviceInfo, nullptr, &Device), "vkCreateDevice")) return 1;

	FBuffer Inputs, Outputs;
	const VkDeviceSize InputSize = Records.size() * sizeof(float);
	// One float4 per record, whatever the number of slots: 2 records give 2 x 4 x 4 = 32 bytes.
	const VkDeviceSize OutputSize = VkDeviceSize(NumRecords) * 4 * sizeof(float);
	if (!MakeHostBuffer(Physical, Device, InputSize, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT, Inputs) || !MakeHostBuffer(Physical, Device, OutputSize, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT, Outputs)) return 1;
	void* Mapped = nullptr;
	if (!Check(vkMapMemory(Device, Inputs.Memory, 0, InputSize, 0, &Mapped), "vkMapMemory")) return 1;
	// This write comes before vkQueueSubmit, which makes earlier host writes to coherent memory
	// visible to the device, so no barrier is recorded for it.
	std::memcpy(Mapped, Records.data(), InputSize);
	vkUnmapMemory(Device, Inputs.Memory);

	VkShaderModuleCreateInfo ModuleInfo{};
	ModuleInfo.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
	ModuleInfo.codeSize = Spirv.size();
	ModuleInfo.pCode = reinterpret_cast<const uint32_t*>(Spirv.data());
	VkShaderModule Module;
	if (!Check(vkCreateShaderModule(Device, &ModuleInfo, nullptr, &Module), "vkCreateShaderModule")) return 1;

	const uint32_t NumBindings = 2 + 2 * uint32_t(TextureFiles.size());
	// Gives the descriptor type for a binding number. The set layout and the descriptor writes
	// both use it, so they cannot disagree. With two textures there are 2 + 2 x 2 = 6 bindings: 0
	// and 1 are buffers, 2 and 4 images, 3 and 5 samplers.
	const auto BindingType = [](uint32_t Binding) { return Binding < 2 ? VK_DESCRIPTOR_TYPE_STORAGE_BUFFER : Binding % 2 == 0 ? VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE : VK_DESCRIPTOR_TYPE_SAMPLER; };
	std::vector<VkDescriptorSetLayoutBinding> Bindings(NumBindings);
	for (uint32_t Index = 0; Index < NumBindings; ++Index)
	{
		Bindings[Index].binding = Index;
		Bindings[Index].descriptorType = BindingType(Index);
		Bindings[Index].descriptorCount = 1;
		Bindings[Index].stageFlags = VK_SHADER_STAGE_COMPUTE_BIT;
	}
	VkDescriptorSetLayoutCreateInfo SetLayoutInfo{};
	SetLayoutInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
	SetLayoutInfo.bindingCount = NumBindings;
	SetLayoutInfo.pBindings = Bindings.data();
	VkDescriptorSetLayout SetLayout;
	if (!Check(vkCreateDescriptorSetLayout(Device, &SetLayoutInfo, nullptr, &SetLayout), "vkCreateDescriptorSetLayout")) return 1;
	VkPipelineLayoutCreateInfo LayoutInfo{};
	LayoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
	LayoutInfo.setLayoutCount = 1;
	LayoutInfo.pSetLayouts = &SetLayout;
	VkPipelineLayout Layout;
	if (!Check(vkCreatePipelineLayout(Device, &LayoutInfo, nullptr, &Layout), "vkCreatePipelineLayout")) return 1;
	VkComputePipelineCreateInfo PipelineInfo{};
	PipelineInfo.sType = VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO;
	PipelineInfo.stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
	PipelineInfo.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
	PipelineInfo.stage.module = Module;
	// The shader's entry point must be called "main"; ValidateSpirv does not look for that name.
	PipelineInfo.stage.pName = "main";
	PipelineInfo.layout = Layout;
	VkPipeline Pipeline;
	if (!Check(vkCreateComputePipelines(Device, VK_NULL_HANDLE, 1, &PipelineInfo, nullptr, &Pipeline), "vkCreateComputePipelines")) return 1;

	const uint32_t NumTextures = uint32_t(TextureFiles.size());
	const VkDescriptorPoolSize PoolSizes[3] = {
		{VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 2}, {VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, NumTextures}, {VK_DESCRIPTOR_TYPE_SAMPLER, NumTextures}};
	VkDescriptorPoolCreateInfo PoolInfo{};
	PoolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
	PoolInfo.maxSets = 1;
	// Vulkan requires each pool size to have a count above 0, so without textures only the storage
	// buffer entry is passed.
	PoolInfo.poolSizeCount = NumTextures ? 3 : 1;
	PoolInfo.pPoolSizes = PoolSizes;
	VkDescriptorPool Pool;
	if (!Check(vkCreateDescriptorPool(Device, &PoolInfo, nullptr, &Pool), "vkCreateDescriptorPool")) return 1;
	VkDescriptorSetAllocateInfo SetInfo{};
	SetInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
	SetInfo.descriptorPool = Pool;
	SetInfo.descriptorSetCount = 1;
	SetInfo.pSetLayouts = &SetLayout;
	VkDescriptorSet Set;
	if (!Check(vkAllocateDescriptorSets(Device, &SetInfo, &Set), "vkAllocateDescriptorSets")) return 1;
	VkCommandPoolCreateInfo CommandPoolInfo{};
	CommandPoolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
	CommandPoolInfo.queueFamilyIndex = Family;
	VkCommandPool CommandPool;
	if (!Check(vkCreateCommandPool(Device, &CommandPoolInfo, nullptr, &CommandPool), "vkCreateCommandPool")) return 1;
	VkCommandBufferAllocateInfo CommandInfo{};
	CommandInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
	CommandInfo.commandPool = CommandPool;
	CommandInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
	CommandInfo.commandBufferCount = 1;
	VkCommandBuffer Commands;
	if (!Check(vkAllocateCommandBuffers(Device, &CommandInfo, &Commands), "vkAllocateCommandBuffers")) return 1;
	VkCommandBufferBeginInfo Begin{};
	Begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
	Begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
	// Recording starts before the textures are made because MakeTexture records its copies into
	// Commands. This places every upload ahead of the dispatch.
	vkBeginCommandBuffer(Commands, &Begin);
	std::vector<FTexture> Textures(NumTextures);
	for (uint32_t Index = 0; Index < NumTextures; ++Index)
	{
		if (!MakeTexture(Physical, Device, Commands, TextureFiles[Index], Textures[Index])) return 1;
	}
	const VkDescriptorBufferInfo BufferInfos[2] = {{Inputs.Buffer, 0, VK_WHOLE_SIZE}, {Outputs.Buffer, 0, VK_WHOLE_SIZE}};
	// Sized up front and never grown, because each write keeps a pointer to its element until
	// vkUpdateDescriptorSets is called. Elements 0 and 1 stay unused so that the index equals the
	// binding.
	std::vector<VkDescriptorImageInfo> ImageInfos(NumBindings);
	std::vector<VkWriteDescriptorSet> Writes(NumBindings);
	for (uint32_t Index = 0; Index < NumBindings; ++Index)
	{
		Writes[Index].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
		Writes[Index].dstSet = Set;
		Writes[Index].dstBinding = Index;
		Writes[Index].descriptorCount = 1;
		Writes[Index].descriptorType = BindingType(Index);
		if (Index < 2)
		{
			Writes[Index].pBufferInfo = &BufferInfos[Index];
			continue;
		}
		// Both bindings of a pair lead to the same texture: 4 and 5 give (4 - 2) / 2 = 1 and (5 -
		// 2) / 2 = 1, the second texture.
		const FTexture& Texture = Textures[(Index - 2) / 2];
		ImageInfos[Index] = Index % 2 == 0 ? VkDescriptorImageInfo{VK_NULL_HANDLE, Texture.View, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL} : VkDescriptorImageInfo{Texture.Sampler, VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED};
		Writes[Index].pImageInfo = &ImageInfos[Index];
	}
	// The set is written before it is bound below; updating it after that would make the command
	// buffer invalid.
	vkUpdateDescriptorSets(Device, NumBindings, Writes.data(), 0, nullptr);
	vkCmdBindPipeline(Commands, VK_PIPELINE_BIND_POINT_COMPUTE, Pipeline);
	vkCmdBindDescriptorSets(Commands, VK_PIPELINE_BIND_POINT_COMPUTE, Layout, 0, 1, &Set, 0, nullptr);
	// Starts one workgroup per record, so a shader with a local size of 1 runs once per record and
	// can use its global invocation index x as the record's index. A larger local size would run
	// more invocations than there are records.
	vkCmdDispatch(Commands, NumRecords, 1, 1);
	VkMemoryBarrier Barrier{};
	Barrier.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
	Barrier.srcAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
	Barrier.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
	// Waiting for the queue shows that the shader has finished, but does not by itself make its
	// writes visible to the CPU. This barrier does, for the read of Outputs after the wait.
	vkCmdPipelineBarrier(Commands, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &Barrier, 0, nullptr, 0, nullptr);
	if (!Check(vkEndCommandBuffer(Commands), "vkEndCommandBuffer")) return 1;
	VkQueue Queue;
	vkGetDeviceQueue(Device, Family, 0, &Queue);
	VkSubmitInfo Submit{};
	Submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
	Submit.commandBufferCount = 1;
	Submit.pCommandBuffers = &Commands;
	// No fence is passed, as the wait for an idle queue serves instead. Once it returns, the
	// results may be read and every object may be destroyed.
	if (!Check(vkQueueSubmit(Queue, 1, &Submit, VK_NULL_HANDLE), "vkQueueSubmit") || !Check(vkQueueWaitIdle(Queue), "vkQueueWaitIdle")) return 1;

	if (!Check(vkMapMemory(Device, Outputs.Memory, 0, OutputSize, 0, &Mapped), "vkMapMemory")) return 1;
	const float* Values = static_cast<const float*>(Mapped);
	for (uint32_t Record = 0; Record < NumRecords; ++Record)
	{
		// Nine significant digits are enough to get the same float back when the text is read
		// again. Lines follow the order of the records; record 2 (the third) is read from floats 8
		// to 11.
		std::printf("value %.9g %.9g %.9g %.9g\n", Values[Record * 4], Values[Record * 4 + 1], Values[Record * 4 + 2], Values[Record * 4 + 3]);
	}
	vkUnmapMemory(Device, Outputs.Memory);

	// Objects go before what they depend on: a view before its image, and an image or buffer
	// before its memory.
	for (FTexture& Texture : Textures)
	{
		vkDestroySampler(Device, Texture.Sampler, nullptr);
		vkDestroyImageView(Device, Texture.View, nullptr);
		vkDestroyImage(Device, Texture.Image, nullptr);
		vkFreeMemory(Device, Texture.Memory, nullptr);
		vkDestroyBuffer(Device, Texture.Staging.Buffer, nullptr);
		vkFreeMemory(Device, Texture.Staging.Memory, nullptr);
	}
	// Destroying the two pools also frees Commands and Set, which is why neither is released on
	// its own.
	vkDestroyCommandPool(Device, CommandPool, nullptr);
	vkDestroyDescriptorPool(Device, Pool, nullptr);
	vkDestroyPipeline(Device, Pipeline, nullptr);
	vkDestroyPipelineLayout(Device, Layout, nullptr);
	vkDestroyDescriptorSetLayout(Device, SetLayout, nullptr);
	vkDestroyShaderModule(Device, Module, nullptr);
	for (FBuffer* Buffer : {&Inputs, &Outputs})
	{
		vkDestroyBuffer(Device, Buffer->Buffer, nullptr);
		vkFreeMemory(Device, Buffer->Memory, nullptr);
	}
	// The device goes after everything created from it, and the instance last.
	vkDestroyDevice(Device, nullptr);
	vkDestroyInstance(Instance, nullptr);
	return 0;
}

// Small OpenColorIO configurations for tests: each colour space scales red, green and blue of
// the reference (the first) by its own factors, or mixes them by a matrix, so converted pixels
// have exact values.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct FTestColorSpace
{
	std::string Name;
	std::string Family;
	// How the space's values relate to the reference's.
	float Red = 1.0f;
	float Green = 1.0f;
	float Blue = 1.0f;
	// When given, the nine values of a matrix, row by row, that mixes the reference's channels
	// in place of the three factors.
	std::vector<float> Mixing = {};
};

inline std::string TestColorConfigText(const std::vector<FTestColorSpace>& Spaces)
{
	std::string Text = "ocio_profile_version: 2\nroles:\n  default: \"" + Spaces[0].Name + "\"\n  scene_linear: \"" + Spaces[0].Name
		+ "\"\nfile_rules:\n  - !<Rule> {name: Default, colorspace: default}\ndisplays:\n  Screen:\n    - !<View> {name: Standard, colorspace: \""
		+ Spaces[0].Name + "\"}\nactive_displays: []\nactive_views: []\ncolorspaces:\n";
	for (const FTestColorSpace& Space : Spaces)
	{
		Text += "  - !<ColorSpace>\n    name: \"" + Space.Name + "\"\n    family: \"" + Space.Family + "\"\n";
		if (Space.Mixing.size() == 9)
		{
			const std::vector<float>& M = Space.Mixing;
			Text += "    from_scene_reference: !<MatrixTransform> {matrix: [";
			for (int Row = 0; Row < 3; ++Row)
			{
				for (int Column = 0; Column < 3; ++Column) Text += std::to_string(M[Row * 3 + Column]) + ", ";
				Text += "0, ";
			}
			Text += "0, 0, 0, 1]}\n";
		}
		else if (Space.Red != 1.0f || Space.Green != 1.0f || Space.Blue != 1.0f)
		{
			Text += "    from_scene_reference: !<MatrixTransform> {matrix: [" + std::to_string(Space.Red) + ", 0, 0, 0, 0, " + std::to_string(Space.Green)
				+ ", 0, 0, 0, 0, " + std::to_string(Space.Blue) + ", 0, 0, 0, 0, 1]}\n";
		}
	}
	return Text;
}

inline void WriteTestColorConfig(const std::filesystem::path& File, const std::vector<FTestColorSpace>& Spaces)
{
	std::ofstream(File) << TestColorConfigText(Spaces);
}

/*
 * Covers what the material editor sees of the expressions: input and output pins, output types,
 * captions and class flags. The tests change a node's data directly and then call the hook the
 * editor would call, PostEditChangeProperty after a rename or RebuildOutputs after a change of the
 * additional outputs. Output 0 stands for the return value and later outputs for the additional
 * ones, which both the type and the naming tests rely on.
 */
#include "EdGraph/EdGraphNode.h"
#include "EnginePrinters.h"
#include "MaterialGraph.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// Searches the given type first and then its parents, so a property declared on a base class
	// is found by way of the derived one. A name that no type in the chain declares gives null,
	// which would leave the event without a property.
	FProperty* PropertyOf(UStruct* Struct, const TCHAR* Name)
	{
		for (UStruct* Owner = Struct; Owner; Owner = Owner->GetSuperStruct())
		{
			if (FProperty* Property = Owner->FindPropertyByName(Name)) return Property;
		}
		return nullptr;
	}

	TArray<FName> OutputNames(UVantorMaterialExpression* Node)
	{
		TArray<FName> Names;
		for (const FExpressionOutput& Output : Node->Outputs) Names.Add(Output.OutputName);
		return Names;
	}

	TEST(VantorExpressionPins, RenamingAnInputRemovesItsSpacesAndReconstructsTheGraphNode)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_Rename"));
		UVantorLensDistortion* Node = AddExpression<UVantorLensDistortion>(Material);
		// A plain graph node is enough here, as the test only reads how often it was
		// reconstructed.
		UEdGraphNode* GraphNode = NewObject<UEdGraphNode>(Material);
		Node->GraphNode = GraphNode;
		Node->Inputs[2].InputName = TEXT("focal length");
		// An edit inside an array of structs names two properties: the changed field, InputName,
		// and the member that holds it, Inputs. The event needs both to look like a real rename.
		FPropertyChangedEvent Event(PropertyOf(FCustomInput::StaticStruct(), TEXT("InputName")));
		Event.MemberProperty = PropertyOf(Node->GetClass(), TEXT("Inputs"));
		Node->PostEditChangeProperty(Event);
		EXPECT_EQ(Node->Inputs[2].InputName.ToString(), TEXT("focallength"));
		// The other names have no spaces and must come through unchanged.
		EXPECT_EQ(Node->Inputs[0].InputName.ToString(), TEXT("inUV"));
		EXPECT_EQ(GraphNode->GetNumReconstructs(), 1);

		// A change of another member leaves the graph node alone.
		FPropertyChangedEvent CodeEvent(PropertyOf(Node->GetClass(), TEXT("Code")));
		Node->PostEditChangeProperty(CodeEvent);
		// The count is still the one from the rename, since changing the code does not alter any
		// pin.
		EXPECT_EQ(GraphNode->GetNumReconstructs(), 1);
	}

	TEST(VantorExpressionPins, OutputTypesFollowTheReturnTypeAndTheAdditionalOutputs)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_OutputTypes"));
		UVantorAnamorphicPreprocess* Node = AddExpression<UVantorAnamorphicPreprocess>(Material);
		EXPECT_EQ(Node->GetOutputType(0), MCT_Float2);
		// With no additional outputs, index 1 is already past the end. It and a negative index
		// give the unknown type and must not read the array.
		EXPECT_EQ(Node->GetOutputType(1), MCT_Unknown);
		EXPECT_EQ(Node->GetOutputType(-1), MCT_Unknown);
		const struct { ECustomMaterialOutputType Type; EMaterialValueType Expected; } Cases[] = {
			{CMOT_Float1, MCT_Float}, {CMOT_Float2, MCT_Float2}, {CMOT_Float3, MCT_Float3}, {CMOT_Float4, MCT_Float4},
			{CMOT_MaterialAttributes, MCT_MaterialAttributes},
		};
		for (const auto& Case : Cases)
		{
			Node->OutputType = Case.Type;
			EXPECT_EQ(Node->GetOutputType(0), Case.Expected) << int32(Case.Type);
			EXPECT_EQ(Node->IsResultMaterialAttributes(0), Case.Type == CMOT_MaterialAttributes);
		}
		// The value 9 is none of the types tested above. Such a value must give the unknown type
		// and not be taken for a neighbour.
		Node->OutputType = TEnumAsByte<ECustomMaterialOutputType>(9);
		EXPECT_EQ(Node->GetOutputType(0), MCT_Unknown);
		Node->AdditionalOutputs.Add(FCustomOutput{TEXT("a"), CMOT_Float4});
		// Index 1 maps to additional output 0, because the return value takes index 0.
		EXPECT_EQ(Node->GetOutputType(1), MCT_Float4);
		EXPECT_EQ(Node->GetOutputType(2), MCT_Unknown);
	}

	TEST(VantorExpressionPins, RebuiltOutputsNameReturnAndEachNamedAdditionalOutput)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_Outputs"));
		UVantorAnamorphicPreprocess* Node = AddExpression<UVantorAnamorphicPreprocess>(Material);
		// Without additional outputs the single output has no name, and there is no label to show
		// on the pin.
		EXPECT_EQ(OutputNames(Node), (TArray<FName>{NAME_None}));
		// The middle entry has an empty name and gets no pin, so three entries give two named
		// outputs after the return value.
		Node->AdditionalOutputs = {FCustomOutput{TEXT("a"), CMOT_Float1}, FCustomOutput{TEXT(""), CMOT_Float1}, FCustomOutput{TEXT("b"), CMOT_Float2}};
		Node->RebuildOutputs();
		EXPECT_EQ(OutputNames(Node), (TArray<FName>{TEXT("return"), TEXT("a"), TEXT("b")}));
		EXPECT_TRUE(Node->bShowOutputNameOnPin);
		// Removing the additional outputs must also undo the naming, or the lone pin would keep
		// its label.
		Node->AdditionalOutputs.Empty();
		Node->RebuildOutputs();
		EXPECT_EQ(OutputNames(Node), (TArray<FName>{NAME_None}));
		EXPECT_FALSE(Node->bShowOutputNameOnPin);
	}

	TEST(VantorExpressionPins, PinsAreTheInputsInOrderAndOutOfRangeIndicesGiveNone)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_Pins"));
		UVantorLensDistortion* Node = AddExpression<UVantorLensDistortion>(Material);
		const TCHAR* const Expected[] = {TEXT("inUV"), TEXT("res"), TEXT("FxFy"), TEXT("CxCy"), TEXT("k1"), TEXT("k2"), TEXT("k3"),
			TEXT("p1"), TEXT("p2"), TEXT("stmap_1"), TEXT("stmap_2"), TEXT("stmap_lerp"), TEXT("squeeze"), TEXT("overscan")};
		// The view holds pointers into the node's Inputs array, so it goes stale once that array
		// is resized.
		const TArrayView<FExpressionInput*> View = Node->GetInputsView();
		ASSERT_EQ(View.Num(), 14);
		for (int32 Index = 0; Index < 14; ++Index)
		{
			EXPECT_EQ(Node->GetInputName(Index), FName(Expected[Index]));
			// Addresses are compared, not values: a caller that connects something through the
			// returned pointer must change the node itself and not a copy.
			EXPECT_EQ(Node->GetInput(Index), &Node->Inputs[Index].Input);
			EXPECT_EQ(View[Index], &Node->Inputs[Index].Input);
		}
		// Index 14 is the first one past the end of the fourteen inputs.
		EXPECT_EQ(Node->GetInput(14), nullptr);
		EXPECT_EQ(Node->GetInputName(14), NAME_None);

		UVantorAnamorphicPreprocess* Squeeze = AddExpression<UVantorAnamorphicPreprocess>(Material);
		EXPECT_EQ(Squeeze->GetInputName(0), FName(TEXT("inUV")));
		EXPECT_EQ(Squeeze->GetInputName(1), FName(TEXT("SqueezeRatio")));
		EXPECT_EQ(Squeeze->Inputs.Num(), 2);
	}

	TEST(VantorExpressionPins, BothExpressionsAreListedUnderVantorWithTheirDescriptionAsCaption)
	{
		UMaterial* Material = NewTestMaterial(TEXT("M_Palette"));
		const struct { UVantorMaterialExpression* Node; const TCHAR* Caption; } Cases[] = {
			{AddExpression<UVantorAnamorphicPreprocess>(Material), TEXT("VantorAnamorphicPreprocess")},
			{AddExpression<UVantorLensDistortion>(Material), TEXT("VantorLensDistortion")},
		};
		for (const auto& Case : Cases)
		{
			ASSERT_EQ(Case.Node->MenuCategories.Num(), 1);
			EXPECT_EQ(Case.Node->MenuCategories[0].ToString(), TEXT("Vantor"));
			TArray<FString> Captions;
			Case.Node->GetCaption(Captions);
			EXPECT_EQ(Captions, (TArray<FString>{Case.Caption}));
			EXPECT_FALSE(Case.Node->bCollapsed);
			// An abstract or hidden class could not be picked in the editor. The flags are checked
			// on both concrete classes because their base carries them.
			EXPECT_FALSE(Case.Node->GetClass()->HasAnyClassFlags(CLASS_Abstract | CLASS_HideDropDown));
		}
		UClass* Base = UVantorMaterialExpression::StaticClass();
		EXPECT_TRUE(Base->HasAnyClassFlags(CLASS_Abstract));
		EXPECT_TRUE(Base->HasAnyClassFlags(CLASS_HideDropDown));
		// Saved assets refer to a class by this path, so renaming the class or its module would
		// break loading them unless a redirect is added.
		EXPECT_EQ(Base->GetPathName(), TEXT("/Script/VantorRendering.VantorMaterialExpression"));
		EXPECT_EQ(Base->GetMetaData(TEXT("HideCategories")), TEXT("Object"));
		EXPECT_EQ(Base->GetMetaData(TEXT("ToolTip")), TEXT("A custom material expression that implements custom shader code that is hidden to the end-user."));
	}
}
